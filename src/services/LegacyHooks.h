#pragma once
#include <functional>

namespace game {

// Hooks older screens still call; most of them have nothing left to do.
class LegacyHooks {
public:
    static void showInterstitialAds() {}
    static void showAds(bool show) {}
    static void saveMeRequest(const std::function<void()>& onSuccessEvent, const std::function<void()>& onFailedEvent);
    static void rateButton() {}
    static void moreGameButton() {}
    static void onePlayerShareScore() {}
    static void twoPlayerShareScore() {}
    static void itemVideoRewardAds(const std::function<void()>& onStart, const std::function<void(bool)>& onFinish);
    static bool checkreadyvideoads() { return true; }
    // Banner height for the screen: 32, 50 or 90 density-independent units by the screen's
    // height in those units, in pixels.
    static float GetBannerAdsPixelHeight();
};

} // namespace game
