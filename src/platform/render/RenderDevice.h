#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/CommandList.h"
#include "platform/render/Painter.h"

struct SDL_Renderer;

namespace game {

// A place a frame's command list is drawn: our own rasteriser into memory, or an SDL
// renderer on the GPU. The render server owns the textures' contents and ids; a device only
// keeps its copies of them.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Our rasteriser into its own frame (headless runs, screenshots, tests, windows without a GPU).
    static std::unique_ptr<RenderDevice> createOffscreen(int width, int height);
    // An SDL renderer (not owned). Null if it cannot take our blending.
    static std::unique_ptr<RenderDevice> forRenderer(SDL_Renderer* r);

    int width() const { return width_; }
    int height() const { return height_; }
    // Re-reads the output size (after a window resize); false if it did not change.
    virtual bool refreshSize() { return false; }

    // Premultiplied 0xAARRGGBB texels, rows top-down; pitch in texels.
    virtual void setTexture(int id, int w, int h, const uint32_t* px) = 0;
    // The same when only the first rowsInUse rows hold anything: the rest are clear.
    virtual void setTextureRows(int id, int w, int h, const uint32_t* px, int rowsInUse) {
        (void)rowsInUse;
        setTexture(id, w, h, px);
    }
    virtual void updateTexture(int id, int x, int y, int w, int h, const uint32_t* px, int pitch) = 0;
    virtual void draw(const CommandList& list) = 0;
    // The same, but the device may keep the list's storage and hand back older storage in its
    // place (reset before use): a device that draws after the call returns takes the list so
    // rather than copying it.
    virtual void drawTaking(CommandList& list) { draw(list); }

    // The pixel at (x, y) in screen space (origin bottom-left) of the last frame.
    virtual Color readPixel(int x, int y) const = 0;
    // The last frame, 0xAARRGGBB rows top-down; false if it cannot be read back.
    virtual bool readFrame(std::vector<uint32_t>& out) const = 0;
    bool savePng(const std::string& path) const;

protected:
    int width_ = 0, height_ = 0;
};

} // namespace game
