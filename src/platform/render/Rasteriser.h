#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/CommandList.h"

namespace game {

// A texture as the rasteriser reads it: premultiplied 0xAARRGGBB texels, rows top-down.
struct RasterTexture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
};

// Draws the list's commands into rows [y0, y1) of a width x height frame (already cleared).
// Textures are sampled bilinearly with texel centres at (i + 0.5) / size, clamped at the
// edges, and blended premultiplied, the way a GPU draws the same list.
void rasteriseRows(uint32_t* frame, int pitch, int width, int y0, int y1, const CommandList& list,
                   const std::vector<RasterTexture>& textures);

} // namespace game
