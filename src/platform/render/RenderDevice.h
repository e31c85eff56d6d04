#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace game {

// One frame's drawing target plus the sprite and text pictures that live on it. A window
// device draws through its SDL renderer; an offscreen device collects the frame's triangles
// and draws them itself at the end of the frame, in strips on a few threads (SDL's software
// renderer was twenty times slower at this). Backends make one and set it current; the
// render system draws onto whatever is current.
class RenderDevice {
public:
    // Draws into its own surface (headless runs, screenshots, tests).
    static std::unique_ptr<RenderDevice> createOffscreen(int width, int height);
    // Wraps a window's renderer (the device does not own either).
    static std::unique_ptr<RenderDevice> forRenderer(SDL_Renderer* r, SDL_Window* w);
    ~RenderDevice();

    static RenderDevice* current();
    static void setCurrent(RenderDevice* d);

    int width() const { return width_; }
    int height() const { return height_; }
    // Re-reads the output size (after a window resize).
    void refreshSize();
    SDL_Renderer* sdl() const { return renderer_; } // null offscreen

    void beginFrame(Color clear);
    void endFrame(); // flushes; the backend presents
    // The pixel at (x, y) in screen space (origin bottom-left) of the last frame.
    Color readPixel(int x, int y) const;
    bool savePng(const std::string& path) const;

    // ---- batching, used by Painter ----
    struct Vertex {
        float x, y;   // device pixels, origin top-left
        uint32_t rgba; // SDL_Color layout
        float u, v;
    };
    // A picture on the device: an SDL texture (window) or premultiplied pixels (offscreen).
    struct Tex;
    // Queues triangles on a sprite (-1: plain colour).
    void addTriangles(int spriteId, const Vertex* v, int vcount, const int* idx, int icount);
    void addTexturedTriangles(Tex* tex, const Vertex* v, int vcount, const int* idx, int icount);
    void setClip(const Rect* deviceRect); // null: none
    void flush();
    Tex* spriteTex(int spriteId);
    int drawCalls() const { return drawCalls_; }
    int primitives() const { return primitives_; }

    // Text cache (white glyphs keyed by content, tinted when drawn); unused entries are dropped.
    // outlinePx > 0 gives the glyphs' outline ring alone, grown by that many pixels.
    Tex* textTexture(const std::string& text, int pixelSize, bool bold, int outlinePx, int& w, int& h);
    // Font metrics need no device (layout works in plain tests too).
    static int textAdvance(const std::string& text, int pixelSize, bool bold);
    static int fontLineHeight(int pixelSize, bool bold);
    static int fontAscent(int pixelSize, bool bold);

    struct Impl;

private:
    RenderDevice() = default;
    void rasterizeFrame();
    std::unique_ptr<Impl> impl_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0, primitives_ = 0;
};

// What a Graphic draws with: the local-to-device transform of the object being drawn and
// the inherited alpha. Coordinates passed in are the object's local units.
class Painter {
public:
    Painter(RenderDevice* dev, Affine2 worldToDevice) : dev_(dev), worldToDevice_(worldToDevice) {}
    RenderDevice* device() const { return dev_; }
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
    // A text texture placed with its top-left at a local point, scaled by scale local units per pixel.
    void textTexture(RenderDevice::Tex* tex, int w, int h, Vec2 topLeftLocal, float unitsPerPixel, Color c);

private:
    uint32_t pack(Color c) const;
    RenderDevice* dev_;
    Affine2 worldToDevice_;
};

} // namespace game
