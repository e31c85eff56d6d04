#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

namespace game {

class RenderServer;
struct TextImage;

// What a Graphic draws with: the local-to-device transform of the object being drawn and
// the inherited alpha. Coordinates passed in are the object's local units.
class Painter {
public:
    Painter(RenderServer* server, Affine2 worldToDevice) : server_(server), worldToDevice_(worldToDevice) {}
    RenderServer* server() const { return server_; }
    Affine2 local; // object local -> device pixels
    float alpha = 1;
    float deviceScale = 1; // device pixels per local unit (for text and line widths)
    Affine2 worldToDevice() const { return worldToDevice_; }

    // A sprite region (uv 0..1 of the sprite, v up) stretched over a local quad.
    void spriteQuad(int spriteId, const Vec2 corners[4], const Vec2 uv[4], Color c);
    void spriteRect(int spriteId, Rect local, Color c, bool flipX = false, bool flipY = false);
    // Nine-slice over rect, optionally cut to clip (local units).
    void sliced(int spriteId, Rect local, Color c, const Rect* clip = nullptr, float borderScale = 1);
    // Flat-colour local rect.
    void rect(Rect local, Color c);
    // A sprite on a triangle fan (centre + rim), uv given per vertex in sprite space.
    void spriteFan(int spriteId, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, Color c);
    // Textured triangles with per-vertex colour (strips for lines, trails and particles).
    void mesh(int spriteId, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, const std::vector<Color>& cols,
              const std::vector<int>& idx);
    // A line of text placed with its top-left at a local point, unitsPerPixel local units per
    // text pixel. Unrotated text at its own size lands on whole pixels so it stays sharp.
    void text(const TextImage& img, Vec2 topLeftLocal, float unitsPerPixel, Color c);

private:
    uint32_t pack(Color c) const;
    RenderServer* server_;
    Affine2 worldToDevice_;
};

} // namespace game
