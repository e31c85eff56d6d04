#pragma once
#include <cstdint>
#include <vector>

namespace game {

// One vertex as both backends take it (the layout of SDL_Vertex).
struct Vertex {
    float x, y;    // device pixels, origin top-left
    uint32_t rgba; // premultiplied tint, bytes r g b a in memory
    float u, v;    // 0..1 of the texture
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// A run of triangles on one texture under one clip.
struct DrawCmd {
    int texture = 0;
    int firstIdx = 0, idxCount = 0;
    bool hasClip = false;
    ClipRect clip;
};

// A whole frame: what the render server builds and either backend draws. Textures hold
// premultiplied pixels, are sampled linearly with texel centres at (i + 0.5) / size and
// blend as premultiplied "over".
struct CommandList {
    uint32_t clear = 0xff000000u; // 0xAARRGGBB
    std::vector<Vertex> verts;
    std::vector<int> idx;
    std::vector<DrawCmd> cmds;
    void reset(uint32_t clearColor) {
        clear = clearColor;
        verts.clear();
        idx.clear();
        cmds.clear();
    }
};

} // namespace game
