/*
 * Blends two colours channel by channel, alpha included, clamping t to stay between them.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

namespace game {

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace game
