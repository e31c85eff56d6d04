#pragma once
// The painting kit: signed distance shapes and a float canvas that code-made sprites are
// painted on (soft edges, outlines, gradients, gloss).
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vec.h"
#include "platform/render/Sprite.h"

namespace game::art {

using Sdf = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

// Colour helpers.
Color mix(Color a, Color b, float t);
Color lighten(Color c, float t);
Color darken(Color c, float t);

// Distance shapes (pixels, y up, negative inside).
Sdf circle(Vec2 c, float r);
Sdf ellipse(Vec2 c, Vec2 r);
Sdf box(Vec2 c, Vec2 half, float radius);
Sdf capsule(Vec2 a, Vec2 b, float r);
Sdf polygon(std::vector<Vec2> v);
Sdf rounded(Sdf a, float r);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf ring(Vec2 c, float r, float halfThickness);
Sdf arc(Vec2 c, float r, float halfThickness, float fromDeg, float toDeg);
std::vector<Vec2> starPoints(Vec2 c, float ro, float ri, int n, float rotDeg = 90);
Sdf heart(Vec2 c, float s);

// Runs rows(y0, y1) over bands that cover 0..h; a big canvas (w * h pixels) is shared out over
// the current engine's paint threads.
void forRows(int w, int h, const std::function<void(int, int)>& rows);

// ---- a sprite being painted: premultiplied float RGBA ----
struct Pix {
    int w, h;
    std::vector<float> c; // premultiplied r g b a
    Pix(int w_, int h_) : w(w_), h(h_), c(static_cast<size_t>(w_) * h_ * 4, 0.f) {}

    void over(int i, Color s, float cov) {
        float a = s.a * cov;
        if (a <= 0) return;
        float* d = &c[static_cast<size_t>(i) * 4];
        d[0] = s.r * a + d[0] * (1 - a);
        d[1] = s.g * a + d[1] * (1 - a);
        d[2] = s.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }
    // Paints where the shape is, with a soft edge of `feather` pixels.
    void fill(const Sdf& sdf, const Paint& paint, float feather = 1.2f) {
        forRows(w, h, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < w; ++x) {
                    Vec2 p{x + 0.5f, h - y - 0.5f};
                    float d = sdf(p);
                    float cov = mathf::clamp01(0.5f - d / feather);
                    if (cov > 0) over(y * w + x, paint(p), cov);
                }
        });
    }
    void fill(const Sdf& sdf, Color col, float feather = 1.2f) {
        fill(sdf, [col](Vec2) { return col; }, feather);
    }
    // Shape with a soft outline and a vertical gradient between y0 (bottom) and y1 (top).
    void shape(const Sdf& sdf, Color top, Color bottom, Color outline, float outlineW, float y0, float y1) {
        if (outlineW > 0) fill([&](Vec2 p) { return sdf(p) - outlineW; }, outline, 1.5f);
        fill(sdf, [=](Vec2 p) { return mix(bottom, top, (p.y - y0) / std::max(1.f, y1 - y0)); });
    }
    // A white sheen over the upper part of a shape.
    void gloss(const Sdf& sdf, float yFrom, float alpha, float inset = 3) {
        fill(intersect([&, inset](Vec2 p) { return sdf(p) + inset; }, [=](Vec2 p) { return yFrom - p.y; }),
             Color::white().withAlpha(alpha), 2.f);
    }
    // std::lround for 0..255: a float plus one half is exact in a double, so the floor of it
    // rounds halves up as lround does, without the library call per channel.
    static uint32_t toByte(float v) {
        if (!(v >= 0)) return static_cast<uint32_t>(std::lround(v));
        return static_cast<uint32_t>(static_cast<double>(v) + 0.5);
    }
    SpriteData done(Vec2 pivot = {0.5f, 0.5f}, float bl = 0, float bb = 0, float br = 0, float bt = 0) const {
        SpriteData d;
        d.width = w;
        d.height = h;
        d.pivot = pivot;
        d.borderLeft = bl, d.borderBottom = bb, d.borderRight = br, d.borderTop = bt;
        d.pixels.resize(static_cast<size_t>(w) * h);
        forRows(w, h, [&](int y0, int y1) {
            for (size_t i = static_cast<size_t>(y0) * w, end = static_cast<size_t>(y1) * w; i < end; ++i) {
                const float* s = &c[i * 4];
                float a = s[3];
                auto ch = [&](float v) {
                    float u = a > 1e-5f ? v / a : 0.f;
                    return toByte(mathf::clamp01(u) * 255.f);
                };
                uint32_t A = toByte(mathf::clamp01(a) * 255.f);
                d.pixels[i] = (A << 24) | (ch(s[0]) << 16) | (ch(s[1]) << 8) | ch(s[2]);
            }
        });
        return d;
    }
};

} // namespace game::art

namespace game {

// The drawing basics every engine has (White, Circle, Particle, Spark, Ring, LineSoft).
std::vector<SpriteRecipe> basicSpriteRecipes();

} // namespace game
