#pragma once
#include "platform/core/Component.h"

namespace game {

// Lowers the top edge of its rect to leave room for a banner advertisement at the top.
class RectTransformResizeByAds : public Component {
    GAME_COMPONENT(RectTransformResizeByAds)
public:
    // A banner's height in screen pixels: 32, 50 or 90 density-independent units by the
    // screen's height in those units.
    static float GetBannerAdsPixelHeight();

    void start() override;
};

} // namespace game
