#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace game {

// Small maths and text helpers shared across the game. Angles are degrees.
class Helpers {
public:
    // Whether `strs` holds a string equal to `str` (an empty list holds nothing).
    static bool contains(std::string_view str, const std::vector<std::string>& strs);
    // Rotation about z pointing along the vector, turned by `offset` degrees.
    static Quat vector2toQuaternion(Vec2 vector, float offset);
    // The sign of a number, with 0 counted as positive.
    static int sign(float param);
    // Direction of a vector in [0, 360).
    static float vector2ToAngle(Vec2 p_vector2);
    // param - origin wrapped into [-180, 180).
    static float offsetOfAngle(float param, float origin);
    // "RRGGBB" or "RRGGBBAA", with or without a leading "#" or "0x". Anything else reads as
    // opaque white.
    static Color parseColor(std::string_view hexstring);
};

} // namespace game
