/*
 * Answers requests at once as successful, without showing anything, and works out a banner height.
 */
#include "services/LegacyHooks.h"

#include "platform/core/Screen.h"

namespace game {

void LegacyHooks::saveMeRequest(const std::function<void()>& onSuccessEvent, const std::function<void()>&) {
    if (onSuccessEvent) onSuccessEvent();
}

void LegacyHooks::itemVideoRewardAds(const std::function<void()>& onStart, const std::function<void(bool)>& onFinish) {
    if (onStart) onStart();
    if (onFinish) onFinish(true);
}

// 1080 pixels at 480 dpi are 360 units, so the banner is 32 units or 96 pixels.
float LegacyHooks::GetBannerAdsPixelHeight() {
    const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.f;
    const float h = static_cast<float>(Screen::height()) / dpi * 160.f;
    const float units = h <= 400 ? 32.f : h <= 720 ? 50.f : 90.f;
    return units * dpi / 160.f;
}

} // namespace game
