#pragma once

namespace game {

// Advertising events the adapters report through the bridge; the analytics facade maps each to
// its event name.
enum class AdsEvent {
    RewardLoad = 0,
    RewardClick = 1,
    RewardShow = 2,
    RewardFail = 3,
    RewardComplete = 4,
    InterFail = 5,
    InterImpression = 6,
    InterLoad = 7,
    InterShow = 8,
    InterClick = 9,
    InterFallbackFail = 10,
    InterFallbackLoad = 11,
    InterFallbackShow = 12,
    InterFallbackClick = 13,
    AoaLoad = 14,
    AoaFail = 15,
    AoaShow = 16,
};

const char* adsEventName(AdsEvent e);

} // namespace game
