#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/ClearPixels.h"
#include "platform/render/CommandList.h"

namespace game {

// A texture as the rasteriser reads it: premultiplied 0xAARRGGBB texels, rows top-down.
struct RasterTexture {
    int w = 0, h = 0;
    ClearPixels px;
};

// A triangle's set-up (edges, texture and colour slopes, which span loop it takes), worked
// out once and then drawn into as many tiles as it covers.
struct RasterTriangle {
    struct Edge {
        float lo, hi, x0, y0, slope;
    };
    const RasterTexture* tex = nullptr;
    int ys = 0, ye = 0; // rows it covers
    float px[3] = {}, py[3] = {}, minX = 0, maxX = 0; // its corners
    Edge full{}, upper{}, lower{}; // top to bottom; the other two, split at midY
    float midY = 0;
    float ax = 0, ay = 0, au = 0, av = 0; // the first vertex, uv in texels
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    int32_t du = 0, dv = 0; // 16.16 steps along a row
    float c0[4] = {}, dc[4][2] = {};
    uint32_t mr = 0, mg = 0, mb = 0, ma = 0;
    uint32_t flatTexel = 0;
    bool uniform = false, white = false, flat = false;
};

// False when the triangle draws nothing (degenerate, off at infinity, or clear).
bool prepareTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const RasterTexture& texture, RasterTriangle& out);
void rasteriseTriangle(uint32_t* frame, int pitch, int x0, int x1, int y0, int y1, const RasterTriangle& t);

// One triangle into columns [x0, x1) and rows [y0, y1) of a frame. The texture is sampled
// bilinearly with texel centres at (i + 0.5) / size, clamped at its edges, and blended
// premultiplied, the way a GPU draws the same triangle.
void rasteriseTriangle(uint32_t* frame, int pitch, int x0, int x1, int y0, int y1, const Vertex& a, const Vertex& b,
                       const Vertex& c, const RasterTexture& texture);

} // namespace game
