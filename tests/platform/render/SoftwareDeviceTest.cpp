#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/Random.h"
#include "platform/render/SoftwareDevice.h"

using namespace game;

namespace {

constexpr int W = 160, H = 96, T = 64;

uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

void quad(CommandList& l, float x, float y, float w, float h, float angle, uint32_t tint, float u0, float v0, float u1, float v1) {
    float c = std::cos(angle), s = std::sin(angle);
    float cx = x + w / 2, cy = y + h / 2;
    auto at = [&](float dx, float dy, float u, float v) {
        l.verts.push_back({cx + dx * c - dy * s, cy + dx * s + dy * c, tint, u, v});
    };
    int base = static_cast<int>(l.verts.size());
    at(-w / 2, -h / 2, u0, v0), at(w / 2, -h / 2, u1, v0), at(w / 2, h / 2, u1, v1), at(-w / 2, h / 2, u0, v1);
    for (int i : {0, 1, 2, 0, 2, 3}) l.idx.push_back(base + i);
    l.cmds.back().idxCount += 6;
}

// A picture with clear, soft and solid texels.
std::vector<uint32_t> picture(uint32_t seed) {
    std::vector<uint32_t> px(T * T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            uint32_t a = ((x / 8 + y / 8 + seed) % 3) * 127;
            uint32_t c = (a * ((x * 7 + seed) & 255)) / 255;
            px[y * T + x] = a << 24 | c << 16 | (a / 2) << 8 | (a - c) / 2;
        }
    return px;
}

} // namespace

// A device keeps the pixels of tiles (or their still lower layers) between frames; whatever
// moves, changes tint, goes, or whose texels change must come out as a fresh device draws it.
TEST(SoftwareDeviceTest, KeptTilesMatchAFreshDrawFrameAfterFrame) {
    SoftwareDevice kept(W, H, 1e9);
    Random rng(5);
    std::vector<uint32_t> tex = picture(0);
    kept.setTexture(0, T, T, tex.data());
    for (int f = 0; f < 40; ++f) {
        // Now and then new texels under the still backdrop, and a blink of the backdrop itself.
        bool retexel = f % 9 == 4;
        if (retexel) {
            std::vector<uint32_t> patch = picture(f);
            kept.updateTexture(0, 8, 8, 16, 16, patch.data() + 8 * T + 8, T);
            for (int y = 8; y < 24; ++y)
                for (int x = 8; x < 24; ++x) tex[y * T + x] = patch[y * T + x];
        }
        CommandList l;
        l.reset(0xff204060u);
        l.cmds.push_back({0, 0, 0, false, {}});
        quad(l, 0, 0, W, H, 0, rgba(255, 255, 255, 255), 0, 0, 0.5f, 0.5f); // the backdrop
        if (f % 13 != 7) quad(l, 10, 20, 90, 50, 0.1f, rgba(200, 200, 255, 255), 0.25f, 0, 1, 1);
        for (int i = 0; i < 6; ++i) {
            bool still = i < 3;
            float x = still ? 20.f + i * 40 : rng.range(-20.f, float(W));
            float y = still ? 30.f : rng.range(-20.f, float(H));
            uint8_t a = static_cast<uint8_t>(still ? 255 : rng.range(40, 255));
            quad(l, x, y, 30, 12, still ? 0.5f : rng.range(0.f, 6.f), rgba(a, a, a, a), 0, 0, 1, 0.4f);
        }
        kept.draw(l);

        SoftwareDevice fresh(W, H, 1e9);
        fresh.setTexture(0, T, T, tex.data());
        fresh.draw(l);
        std::vector<uint32_t> a, b;
        kept.readFrame(a);
        fresh.readFrame(b);
        int wrong = 0;
        for (size_t i = 0; i < a.size(); ++i) wrong += a[i] != b[i];
        ASSERT_EQ(wrong, 0) << "frame " << f << (retexel ? " (new texels)" : "");
    }
}

// Spans are drawn two pixels at a time where they can be, one at a time at their ends and near
// the texture's edge, and a triangle is cut to each tile it crosses: however a triangle is cut
// up, each pixel must come out the same, but for the last bit of a texel weight (a span's
// start is worked out from where the tile cuts it). Triangles turned, stretched, tinted and
// shaded, over clear, soft and solid texels, drawn whole and then in tiles of odd sizes.
TEST(SoftwareDeviceTest, TrianglesCutIntoTilesDrawTheSamePixels) {
    constexpr int FW = 150, FH = 90;
    RasterTexture tex;
    tex.w = T, tex.h = T;
    tex.px.reset(T * T);
    std::vector<uint32_t> pic = picture(3);
    std::copy(pic.begin(), pic.end(), tex.px.data());
    Random rng(9);
    for (int tile : {7, 13, 32}) {
        std::vector<uint32_t> whole(FW * FH, 0xff305070u), cut = whole;
        for (int n = 0; n < 60; ++n) {
            float cx = rng.range(0.f, float(FW)), cy = rng.range(0.f, float(FH)), w = rng.range(4.f, 90.f), h = rng.range(3.f, 40.f);
            float angle = n % 4 == 0 ? 0.f : rng.range(0.f, 6.3f);
            float c = std::cos(angle), s = std::sin(angle);
            auto tintOf = [&] {
                if (n % 3 == 0) return rgba(255, 255, 255, 255);
                auto a = static_cast<uint8_t>(rng.range(30, 256));
                return rgba(static_cast<uint8_t>(rng.range(0, a + 1)), static_cast<uint8_t>(rng.range(0, a + 1)), static_cast<uint8_t>(rng.range(0, a + 1)), a);
            };
            uint32_t t0 = tintOf(), t1 = n % 3 == 2 ? tintOf() : t0, t2 = n % 3 == 2 ? tintOf() : t0;
            auto at = [&](float dx, float dy, float u, float v, uint32_t tint) {
                return Vertex{cx + dx * c - dy * s, cy + dx * s + dy * c, tint, u, v};
            };
            Vertex a = at(-w / 2, -h / 2, 0, 0, t0), b = at(w / 2, -h / 2, 1, 0, t1), d = at(0, h / 2, 0.5f, 1, t2);
            rasteriseTriangle(whole.data(), FW, 0, FW, 0, FH, a, b, d, tex);
            for (int y = 0; y < FH; y += tile)
                for (int x = 0; x < FW; x += tile)
                    rasteriseTriangle(cut.data(), FW, x, std::min(FW, x + tile), y, std::min(FH, y + tile), a, b, d, tex);
        }
        int wrong = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            for (int sh : {0, 8, 16}) {
                if (std::abs(int((whole[i] >> sh) & 255) - int((cut[i] >> sh) & 255)) > 1) {
                    ++wrong;
                    break;
                }
            }
        EXPECT_EQ(wrong, 0) << "tiles of " << tile;
        int drawn = 0;
        for (uint32_t p : whole) drawn += p != 0xff305070u;
        EXPECT_GT(drawn, FW * FH / 3) << "the triangles cover a good part of the frame";
    }
}

// draw() returns before the frame is drawn: the frame must come out of the list and texels as
// they were when it was handed over, whatever the caller does with them right after, and the
// device may go with a frame still in hand. One device is read after every frame before
// anything changes; the other has its list scribbled over and its texels changed at once.
TEST(SoftwareDeviceTest, AFrameIsDrawnFromWhatItWasHandedNotWhatFollows) {
    for (bool taking : {false, true}) {
        SoftwareDevice calm(W, H, 0), eager(W, H, 0);
        std::vector<uint32_t> tex = picture(1);
        calm.setTexture(0, T, T, tex.data());
        eager.setTexture(0, T, T, tex.data());
        Random rng(3);
        CommandList l;
        for (int f = 0; f < 12; ++f) {
            l.reset(0xff102030u);
            l.cmds.push_back({0, 0, 0, false, {}});
            quad(l, 0, 0, W, H, 0, rgba(255, 255, 255, 255), 0, 0, 0.5f, 0.5f);
            for (int i = 0; i < 8; ++i)
                quad(l, rng.range(-10.f, float(W)), rng.range(-10.f, float(H)), 40, 16, rng.range(0.f, 6.f), rgba(220, 220, 220, 220), 0, 0, 1, 1);
            calm.draw(l);
            std::vector<uint32_t> want, got;
            calm.readFrame(want);
            if (taking) eager.drawTaking(l);
            else eager.draw(l);
            for (Vertex& v : l.verts) v.x = v.y = 5; // the caller reuses its list at once
            if (f % 3 == 1) {
                std::vector<uint32_t> patch = picture(f);
                calm.updateTexture(0, 0, 0, T, T, patch.data(), T);
                eager.updateTexture(0, 0, 0, T, T, patch.data(), T);
            }
            eager.readFrame(got);
            int wrong = 0;
            for (size_t i = 0; i < want.size(); ++i) wrong += want[i] != got[i];
            ASSERT_EQ(wrong, 0) << "frame " << f << (taking ? " (list taken)" : " (list copied)");
        }
        eager.draw(l); // still drawing as it goes
    }
}
