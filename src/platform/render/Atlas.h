#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/ClearPixels.h"

namespace game {

class RenderDevice;

// Where a picture sits in an atlas: page texture and texel rect (without the gutter).
struct AtlasSlot {
    int texture = -1;
    int x = 0, y = 0, w = 0, h = 0;
    int pageW = 1, pageH = 1;
};

// Pictures packed on shelves into a few large textures so that draws of different pictures
// share one batch. Each picture gets a one-texel gutter copied from its edge, so linear
// sampling at its border reads the picture itself, as if it were a texture of its own.
class Atlas {
public:
    // Pages take texture ids firstTexture, firstTexture + 1, ...
    Atlas(int firstTexture, int pageSize) : firstTexture_(firstTexture), pageSize_(pageSize) {}
    // Copies premultiplied pixels in; pictures larger than a page get a page of their own.
    AtlasSlot place(int w, int h, const uint32_t* px);
    int pages() const { return static_cast<int>(pages_.size()); }
    // Forgets every picture (their slots become invalid).
    void clear() { pages_.clear(); }
    // Sends changed pages to the device (all of them to a device that has not seen them).
    void upload(RenderDevice& dev, bool all);

private:
    struct Page {
        int texture, w, h;
        bool dedicated;
        ClearPixels px;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        bool sent = false;
        int dx0 = 1 << 30, dy0 = 1 << 30, dx1 = -1, dy1 = -1; // changed since the last upload
    };
    Page& newPage(int w, int h, bool dedicated);
    static bool fit(Page& p, int w, int h, int& x, int& y);
    int firstTexture_, pageSize_;
    std::vector<Page> pages_;
};

} // namespace game
