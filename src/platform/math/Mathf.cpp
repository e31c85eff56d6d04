/*
 * Scalar helpers for stepping, angle wrapping, rounding and number text. The angle functions build
 * on one another: repeat wraps, deltaAngle turns the result into the shortest signed turn, and
 * moveTowardsAngle and lerpAngle travel along that turn. The int conversions choose a rounding
 * mode and then go through saturate. formatN0, formatWhole and formatFixed share roundHalfEven, so
 * ties come out the same way in text as in roundToInt.
 */
#include "platform/math/Mathf.h"

#include <cfenv>
#include <climits>
#include <cstdio>

namespace game::mathf {

float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.f; }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor, unlike fmod, brings negative input up into the range: repeat(-30, 360) is -30 + 360 =
    // 330.
    float r = t - std::floor(t / length) * length;
    return clamp(r, 0.f, length);
}

float pingPong(float t, float length) {
    if (length <= 0) return 0;
    // One full cycle is twice the length: with length 100, t = 130 folds back to 100 - 30 = 70.
    t = repeat(t, length * 2);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    if (d > 180.f) d -= 360.f;
    return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    // Close enough returns target as it was passed in: 350 towards 10 with a step of 30 gives 10,
    // not 370.
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float sign(float v) { return v < 0 ? -1.f : 1.f; }

static int32_t saturate(double v) {
    // Casting NaN or an out-of-range double to int is undefined, so both are settled before the
    // cast.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double r = std::round(v); // half away from zero
    // A tie goes to the even neighbour: 2.5 gives 2 * round(1.25) = 2, 3.5 gives 2 * round(1.75) =
    // 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
}

int32_t roundToInt(double v) { return saturate(roundHalfEven(v)); }
int32_t truncToInt(double v) { return saturate(std::trunc(v)); }
int32_t floorToInt(double v) { return saturate(std::floor(v)); }
int32_t ceilToInt(double v) { return saturate(std::ceil(v)); }

std::string formatN0(double v) {
    double r = roundHalfEven(v);
    bool neg = r < 0;
    long long n = static_cast<long long>(std::fabs(r));
    std::string digits = std::to_string(n), out;
    int c = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (c && c % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++c;
    }
    return neg && n ? "-" + out : out;
}

std::string formatWhole(double v) {
    double r = roundHalfEven(v);
    if (r == 0) r = 0; // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

std::string formatFixed(double v, int decimals) {
    decimals = clamp(decimals, 0, 9);
    double scale = std::pow(10.0, decimals);
    double r = roundHalfEven(v * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    return buf;
}

std::string formatPadded(long long v, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*lld", clamp(width, 0, 30), v);
    return buf;
}

std::string formatClock(double seconds) {
    // Fractions are dropped, so 59.9 shows 00:59; NaN fails the comparison and counts as 0.
    long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    long long h = s / 3600, m = (s / 60) % 60, sec = s % 60;
    char buf[64];
    if (h > 0) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, sec);
    else std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, sec);
    return buf;
}

} // namespace game::mathf
