#pragma once
#include "platform/math/Vec.h"

namespace game {

// Rotations in this 2D game are all about z; the quaternion form is kept because the
// behaviour code composes and compares rotations that way.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static Quat euler(float zDegrees);
    static Quat identity() { return {}; }
    // Euler z in [0, 360).
    float eulerZ() const;
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    Vec2 operator*(Vec2 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    bool operator==(const Quat&) const = default;
    static float angle(const Quat& a, const Quat& b);
    static Quat slerp(const Quat& a, const Quat& b, float t);
    static Quat lookRotation2D(Vec2 dir, float offsetDegrees = 0);
};

} // namespace game
