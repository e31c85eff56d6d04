/*
 * Holds a colour as four float channels and converts to and from 8-bit values. Floats are not
 * clamped when stored or multiplied, so values outside 0..1 survive until to8 turns a channel into
 * a byte.
 */
#pragma once
#include <cstdint>

namespace game {

// Linear 0..1 channels, as the behaviour code sets them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // Takes 0xRRGGBB with alpha separate: 0xFF8000 becomes bytes 255, 128, 0, or about 1, 0.5, 0.
    static constexpr Color hex(uint32_t rgb, uint8_t a = 255) {
        return rgba8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, a);
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color lerp(Color a, Color b, float t);
    // A 0..1 channel as a byte: clamped, halves rounded up; cheap enough for per-vertex tints.
    static uint8_t to8(float v) {
        // NaN fails the first comparison and becomes 0, so the integer cast below stays defined.
        float x = (v > 0 ? (v < 1 ? v : 1.f) : 0.f) * 255.f;
        int i = static_cast<int>(x);
        // The comparison adds 0 or 1: 0.5 scales to 127.5, truncates to 127 and rounds up to 128.
        return static_cast<uint8_t>(i + (x - static_cast<float>(i) >= 0.5f));
    }
    uint8_t r8() const { return to8(r); }
    uint8_t g8() const { return to8(g); }
    uint8_t b8() const { return to8(b); }
    uint8_t a8() const { return to8(a); }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

} // namespace game
