/*
 * Gets the unsigned angle from the normalised dot product, returning 0 when either vector is
 * practically zero.
 */
#include "platform/math/Vec.h"

#include "platform/math/Mathf.h"

namespace game {

float Vec2::angle(Vec2 a, Vec2 b) {
    float denom = std::sqrt(a.sqrLength() * b.sqrLength());
    if (denom < 1e-15f) return 0;
    float d = mathf::clamp(dot(a, b) / denom, -1.f, 1.f);
    return std::acos(d) * mathf::Rad2Deg;
}

} // namespace game
