/*
 * Once at start, pulls the rect's top edge down by the height of a banner, converted from screen
 * pixels to canvas units.
 */
#include "util/RectTransformResizeByAds.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"

namespace game {

float RectTransformResizeByAds::GetBannerAdsPixelHeight() {
    float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.f;
    float units = Screen::height() / dpi * 160.f;
    // A screen 1920 pixels high at 480 dpi is 640 units, so the banner is 50 units, or 150 pixels.
    float banner = units <= 400 ? 32.f : units <= 720 ? 50.f : 90.f;
    return banner * dpi / 160.f;
}

void RectTransformResizeByAds::start() {
    RectTransform* own = rectTransform();
    GameObject* parent = gameObject()->parent();
    Canvas* canvas = parent ? parent->getComponentInParent<Canvas>(true) : nullptr;
    RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    if (!own || !canvasRect || Screen::height() <= 0) {
        Log::warning("RectTransformResizeByAds on {} needs a rect under a canvas", name());
        return;
    }
    float h = canvasRect->rect().height;
    // With a canvas 1280 high on that screen the offset is -1280 * 150 / 1920 = -100.
    float top = -h * GetBannerAdsPixelHeight() / float(Screen::height());
    own->setOffsetMax({own->offsetMax().x, top});
}

} // namespace game
