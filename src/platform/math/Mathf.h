#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace game::mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;
inline constexpr float Infinity = INFINITY;

template <typename T> constexpr T clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.f, 1.f); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
// Wraps into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float moveTowardsAngle(float current, float target, float maxDelta);
float lerpAngle(float a, float b, float t);
bool approximately(float a, float b);
float sign(float v); // -1 for negatives, +1 otherwise (0 gives +1)

// Float to int conversions: rounding ties to even where the game says it rounds,
// truncation towards zero otherwise. Out-of-range values saturate.
int32_t roundToInt(double v);
int32_t truncToInt(double v);
int32_t floorToInt(double v);
int32_t ceilToInt(double v);
double roundHalfEven(double v);

// Text formats used by the game: "N0" thousands separators, "{0:0.}" whole number rounded,
// "F<n>" fixed decimals, "00" zero-padded.
std::string formatN0(double v);
std::string formatWhole(double v);
std::string formatFixed(double v, int decimals);
std::string formatPadded(long long v, int width);
// "mm:ss" for a count of seconds (negative treated as 0); hours shown when present "h:mm:ss".
std::string formatClock(double seconds);

} // namespace game::mathf
