/*
 * Stateless conversions between vectors, degree angles and rotations, plus a list lookup and a
 * colour parser. The angle functions fold atan2 results or raw differences into one turn. The
 * colour parser turns digit pairs into bytes through a file-local decoder and falls back to white
 * on bad input.
 */
#include "util/Helpers.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace game {

bool Helpers::contains(std::string_view str, const std::vector<std::string>& strs) {
    for (const auto& s : strs)
        if (s == str) return true;
    return false;
}

Quat Helpers::vector2toQuaternion(Vec2 vector, float offset) {
    return Quat::euler(std::atan2(vector.y, vector.x) * mathf::Rad2Deg + offset);
}

int Helpers::sign(float param) { return param < 0 ? -1 : 1; }

float Helpers::vector2ToAngle(Vec2 p_vector2) {
    float a = std::atan2(p_vector2.y, p_vector2.x) * mathf::Rad2Deg;
    if (a < 0) a += 360;
    // -0.000001 + 360 rounds to 360 in float.
    return a >= 360 ? 0.f : a;
}

float Helpers::offsetOfAngle(float param, float origin) {
    // Adding 180 before the modulo and taking it off at the end puts the seam at the half turn:
    // 350 against 10 gives 520, then 160, then -20.
    float d = std::fmod(param - origin + 180.f, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f) d = 0;
    return d - 180.f;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Color Helpers::parseColor(std::string_view hexstring) {
    std::string_view s = hexstring;
    if (s.starts_with('#'))
        s.remove_prefix(1);
    else if (s.starts_with("0x") || s.starts_with("0X"))
        s.remove_prefix(2);
    // Only even lengths get past here, so s[i + 1] below stays in range.
    if (s.size() != 6 && s.size() != 8) return Color::white();
    // Six digits leave the fourth byte at 255, which makes the colour opaque.
    uint8_t channel[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) {
            Log::warning("Bad colour text '{}', using white", std::string(hexstring));
            return Color::white();
        }
        channel[i / 2] = uint8_t(hi * 16 + lo);
    }
    return Color::rgba8(channel[0], channel[1], channel[2], channel[3]);
}

} // namespace game
