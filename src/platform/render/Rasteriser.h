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

// One triangle into columns [x0, x1) and rows [y0, y1) of a frame. The texture is sampled
// bilinearly with texel centres at (i + 0.5) / size, clamped at its edges, and blended
// premultiplied, the way a GPU draws the same triangle.
void rasteriseTriangle(uint32_t* frame, int pitch, int x0, int x1, int y0, int y1, const Vertex& a, const Vertex& b,
                       const Vertex& c, const RasterTexture& texture);

} // namespace game
