/*
 * Turns shapes given in an object's local units into device-space triangles and passes them to the
 * render server. Corners go through local and tints through pack, which folds in the inherited
 * alpha. Both are applied during the call, so local and alpha have to be set before drawing.
 * Sprite coordinates come in with v running up and are flipped on the way out, while text supplies
 * its own already running down.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/math/Mathf.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Sprite.h"

namespace game {

// Tints are premultiplied, like the textures they multiply.
uint32_t Painter::pack(Color c) const {
    // White at alpha 0.5 under an inherited 0.5 gives a = 0.25, so all four bytes come out at
    // about 64.
    float a = std::clamp(c.a * alpha, 0.f, 1.f);
    SDL_Color s{Color::to8(c.r * a), Color::to8(c.g * a), Color::to8(c.b * a), Color::to8(a)};
    uint32_t out;
    // Copying the bytes keeps r, g, b, a in that memory order whatever the machine's endianness.
    std::memcpy(&out, &s, 4);
    return out;
}

// Corners and uvs pair up by index and have to go round the quad in order, since the two triangles
// share the diagonal from 0 to 2.
void Painter::spriteQuad(int id, const Vec2 corners[4], const Vec2 uv[4], Color c) {
    if (c.a * alpha <= 0.002f) return;
    uint32_t col = pack(c);
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 d = local.apply(corners[i]);
        // Sprite v runs up; texture rows run down.
        v[i] = {d.x, d.y, col, uv[i].x, 1.f - uv[i].y};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    server_->addTriangles(id, v, 4, idx, 6);
}

void Painter::spriteRect(int id, Rect r, Color c, bool flipX, bool flipY) {
    Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    // Flipping swaps texture coordinates and leaves the corners alone, so the covered area and
    // winding stay the same.
    float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
    Vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    spriteQuad(id, corners, uv, c);
}

void Painter::rect(Rect r, Color c) { spriteRect(-1, r, c); }

// Cuts the rect into a 3 by 3 grid: xs and ys are the grid lines on the rect, us and vs the same
// lines on the sprite. Row 0 is the bottom row.
void Painter::sliced(int id, Rect r, Color c, const Rect* clip, float borderScale) {
    const SpriteData* d = server_->sprites().get(id);
    if (!d || !d->hasBorder()) {
        // A clip needs the grid path even without borders: the outer cells collapse and the one
        // centre cell is cut.
        if (!clip) {
            spriteRect(id, r, c);
            return;
        }
    }
    float bl = d ? d->borderLeft : 0, br = d ? d->borderRight : 0, bb = d ? d->borderBottom : 0, bt = d ? d->borderTop : 0;
    float sw = d ? static_cast<float>(d->width) : 1, sh = d ? static_cast<float>(d->height) : 1;
    // Borders shrink together when the rect is smaller than them.
    float kx = std::min(1.f, r.width / std::max(1e-3f, (bl + br) * borderScale));
    float ky = std::min(1.f, r.height / std::max(1e-3f, (bb + bt) * borderScale));
    // One factor for both axes keeps the corners in proportion. At borderScale 1, side borders of
    // 20 and 20 in a tall rect 30 wide give k = 0.75, so each shrinks to 15 and the middle column
    // vanishes.
    float k = std::min(kx, ky) * borderScale;
    float xs[4] = {r.x, r.x + bl * k, r.x + r.width - br * k, r.x + r.width};
    float ys[4] = {r.y, r.y + bb * k, r.y + r.height - bt * k, r.y + r.height};
    // The sprite's lines ignore k: a 16 pixel border on a 64 pixel sprite sits at u = 0.25 at any
    // drawn size.
    float us[4] = {0, bl / sw, 1 - br / sw, 1};
    float vs[4] = {0, bb / sh, 1 - bt / sh, 1};
    // The nine pieces go to the server in one call: the same quads as one by one.
    if (c.a * alpha <= 0.002f) return;
    const uint32_t col = pack(c);
    Vertex v[36];
    int idx[54], n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            float u0 = us[i], u1 = us[i + 1], v0 = vs[j], v1 = vs[j + 1];
            // Skips cells that have no area, which also keeps the divisions by cell size below
            // away from zero.
            if (x1 - x0 <= 1e-4f || y1 - y0 <= 1e-4f) continue;
            if (clip) {
                float cx0 = std::max(x0, clip->x), cx1 = std::min(x1, clip->x + clip->width);
                float cy0 = std::max(y0, clip->y), cy1 = std::min(y1, clip->y + clip->height);
                if (cx1 <= cx0 || cy1 <= cy0) continue;
                // The uv moves by the same fraction as the edge: a cell from x = 0 to 10 with u
                // from 0 to 1, clipped at 4, starts at u = 0.4.
                float nu0 = u0 + (u1 - u0) * (cx0 - x0) / (x1 - x0), nu1 = u0 + (u1 - u0) * (cx1 - x0) / (x1 - x0);
                float nv0 = v0 + (v1 - v0) * (cy0 - y0) / (y1 - y0), nv1 = v0 + (v1 - v0) * (cy1 - y0) / (y1 - y0);
                x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1, u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
            }
            Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            Vec2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
            for (int k = 0; k < 4; ++k) {
                Vec2 d = local.apply(corners[k]);
                v[n * 4 + k] = {d.x, d.y, col, uv[k].x, 1.f - uv[k].y};
            }
            static const int quad[6] = {0, 1, 2, 0, 2, 3};
            // n counts the cells kept, so skipped ones leave no gaps: the second kept cell uses
            // vertices 4 to 7.
            for (int k = 0; k < 6; ++k) idx[n * 6 + k] = n * 4 + quad[k];
            ++n;
        }
    }
    if (n) server_->addTriangles(id, v, n * 4, idx, n * 6);
}

// Point 0 is shared by all triangles and the rim follows in order. The last triangle does not wrap
// round, so a full turn needs its first rim point repeated at the end.
void Painter::spriteFan(int id, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, Color c) {
    if (pts.size() < 3 || uvs.size() != pts.size() || c.a * alpha <= 0.002f) return;
    uint32_t col = pack(c);
    std::vector<Vertex> v(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 d = local.apply(pts[i]);
        v[i] = {d.x, d.y, col, uvs[i].x, 1.f - uvs[i].y};
    }
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < pts.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    server_->addTriangles(id, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Painter::text(const TextImage& img, Vec2 tl, float upp, Color c) {
    if (!img.valid() || c.a * alpha <= 0.002f) return;
    uint32_t col = pack(c);
    Vec2 p[4] = {{tl.x, tl.y - img.h * upp}, {tl.x, tl.y}, {tl.x + img.w * upp, tl.y}, {tl.x + img.w * upp, tl.y - img.h * upp}};
    Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Vec2 d[4];
    for (int i = 0; i < 4; ++i) d[i] = local.apply(p[i]);
    // One text pixel per device pixel, unrotated: snap to whole pixels so every backend reads
    // each glyph texel whole and the text lands on the same row everywhere.
    float w = d[2].x - d[1].x, h = d[0].y - d[1].y;
    // d[1] is the top-left corner and d[2] the top-right. The first two tests reject rotation, the
    // other two any scale but 1; mirrored text has a negative w or h and fails as well.
    if (std::abs(d[1].y - d[2].y) < 1e-3f && std::abs(d[0].x - d[1].x) < 1e-3f && std::abs(w - img.w) < 0.01f &&
        std::abs(h - img.h) < 0.01f) {
        // One shift for all four corners keeps the size: a top-left at (10.3, 20.6) moves to (10,
        // 21).
        Vec2 o{std::floor(d[1].x + 0.5f) - d[1].x, std::floor(d[1].y + 0.5f) - d[1].y};
        for (Vec2& q : d) q = q + o;
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {d[i].x, d[i].y, col, uv[i].x, uv[i].y};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    server_->addTriangles(img.slot, v, 4, idx, 6);
}

// Vertices beyond the end of uvs or cols fall back to the sprite's centre and white. Indices are
// passed on unchecked, so they have to stay below pts.size().
void Painter::mesh(int id, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs, const std::vector<Color>& cols,
                   const std::vector<int>& idx) {
    if (pts.empty() || idx.empty()) return;
    static thread_local std::vector<Vertex> v;
    v.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 d = local.apply(pts[i]);
        Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{0.5f, 0.5f};
        Color c = i < cols.size() ? cols[i] : Color::white();
        v[i] = {d.x, d.y, pack(c), uv.x, 1.f - uv.y};
    }
    server_->addTriangles(id, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

} // namespace game
