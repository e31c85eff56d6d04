#include <gtest/gtest.h>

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
