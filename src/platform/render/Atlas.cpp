/*
 * Packs pictures into texture pages held in memory and sends the changes to the render device.
 * place takes the first page with room, or adds one, copies the picture in with a border and
 * widens that page's changed rectangle. upload then sends a page in full the first time and
 * afterwards just that rectangle.
 */
#include "platform/render/Atlas.h"

#include <algorithm>

#include "platform/render/RenderDevice.h"

namespace game {

Atlas::Page& Atlas::newPage(int w, int h, bool dedicated) {
    Page p{firstTexture_ + static_cast<int>(pages_.size()), w, h, dedicated, ClearPixels(static_cast<size_t>(w) * h)};
    pages_.push_back(std::move(p));
    return pages_.back();
}

bool Atlas::fit(Page& p, int w, int h, int& x, int& y) {
    if (p.dedicated) return false;
    // Shelves fill left to right and are not revisited once closed. On a 256 page with the cursor
    // at 200 and a 40 high shelf at 0, a 100 by 30 slot starts a new shelf at y = 40. On failure
    // the page is left unchanged.
    if (p.cursorX + w > p.w || p.shelfY + std::max(p.shelfH, h) > p.h) {
        // Next shelf.
        if (p.shelfY + p.shelfH + h > p.h || w > p.w) return false;
        p.shelfY += p.shelfH;
        p.shelfH = 0;
        p.cursorX = 0;
    }
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    p.shelfH = std::max(p.shelfH, h);
    return true;
}

AtlasSlot Atlas::place(int w, int h, const uint32_t* px) {
    AtlasSlot s;
    if (w <= 0 || h <= 0) return s;
    // One pixel on each side, so linear sampling at the edge blends with the picture's own
    // colours, not a neighbour's.
    const int gw = w + 2, gh = h + 2;
    Page* page = nullptr;
    int x = 0, y = 0;
    if (gw > pageSize_ || gh > pageSize_) {
        page = &newPage(gw, gh, true);
    } else {
        for (Page& p : pages_)
            if (fit(p, gw, gh, x, y)) {
                page = &p;
                break;
            }
        if (!page) {
            page = &newPage(pageSize_, pageSize_, false);
            fit(*page, gw, gh, x, y);
        }
    }
    // The picture at (x + 1, y + 1), its edge rows and columns repeated once around it.
    for (int r = -1; r <= h; ++r) {
        const uint32_t* src = px + static_cast<size_t>(std::clamp(r, 0, h - 1)) * w;
        uint32_t* dst = page->px.data() + static_cast<size_t>(y + 1 + r) * page->w + x;
        dst[0] = src[0];
        std::copy(src, src + w, dst + 1);
        dst[w + 1] = src[w - 1];
    }
    page->dx0 = std::min(page->dx0, x);
    page->dy0 = std::min(page->dy0, y);
    page->dx1 = std::max(page->dx1, x + gw);
    page->dy1 = std::max(page->dy1, y + gh);
    s.texture = page->texture;
    s.x = x + 1;
    s.y = y + 1;
    s.w = w;
    s.h = h;
    s.pageW = page->w;
    s.pageH = page->h;
    return s;
}

void Atlas::upload(RenderDevice& dev, bool all) {
    for (Page& p : pages_) {
        if (all || !p.sent) {
            // Shelves fill from the top: the rows below the last one are still clear.
            dev.setTextureRows(p.texture, p.w, p.h, p.px.data(), p.dedicated ? p.h : std::min(p.h, p.shelfY + p.shelfH));
        } else if (p.dx1 > p.dx0) {
            // The pointer starts at the rectangle's first pixel, and the page width is the row
            // stride.
            dev.updateTexture(p.texture, p.dx0, p.dy0, p.dx1 - p.dx0, p.dy1 - p.dy0,
                              p.px.data() + static_cast<size_t>(p.dy0) * p.w + p.dx0, p.w);
        } else {
            continue;
        }
        p.sent = true;
        // An inverted rectangle means nothing changed, and the next min and max take over the new
        // slot's bounds as they are.
        p.dx0 = p.dy0 = 1 << 30;
        p.dx1 = p.dy1 = -1;
    }
}

} // namespace game
