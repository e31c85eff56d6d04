/*
 * Builds, composes and reads back rotations about z. euler stores half the angle in z and w, and
 * eulerZ recovers it, ignoring x and y. slerp and lookRotation2D work on plain degrees and go back
 * through euler.
 */
#include "platform/math/Quat.h"

#include "platform/math/Mathf.h"

namespace game {

Quat Quat::euler(float zDegrees) {
    float h = zDegrees * mathf::Deg2Rad * 0.5f;
    return {0, 0, std::sin(h), std::cos(h)};
}

float Quat::eulerZ() const {
    float a = 2.f * std::atan2(z, w) * mathf::Rad2Deg;
    a = std::fmod(a, 360.f);
    // Adding 360 to a tiny negative angle can round to exactly 360, so the next line brings that
    // back to 0.
    if (a < 0) a += 360.f;
    if (a >= 360.f) a -= 360.f;
    return a;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // Only z rotation is ever meaningful here, but keep the full form for correctness.
    float num = x * 2, num2 = y * 2, num3 = z * 2;
    // The doubled products are the terms of the rotation matrix, which holds for a unit
    // quaternion.
    float xx = x * num, yy = y * num2, zz = z * num3, xy = x * num2, xz = x * num3, yz = y * num3;
    float wx = w * num, wy = w * num2, wz = w * num3;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Vec2 Quat::operator*(Vec2 v) const { return (*this * Vec3(v)).xy(); }

float Quat::angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.f);
    // The cutoff makes differences below roughly 0.16 degrees read as 0.
    return d > 0.999999f ? 0.f : 2.f * std::acos(d) * mathf::Rad2Deg;
}

Quat Quat::slerp(const Quat& a, const Quat& b, float t) {
    t = mathf::clamp01(t);
    float za = a.eulerZ(), zb = b.eulerZ();
    return euler(za + mathf::deltaAngle(za, zb) * t);
}

Quat Quat::lookRotation2D(Vec2 dir, float offsetDegrees) {
    return euler(std::atan2(dir.y, dir.x) * mathf::Rad2Deg + offsetDegrees);
}

} // namespace game
