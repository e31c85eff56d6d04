/*
 * Draws command lists with an SDL renderer it does not own. Textures arrive by id through
 * setTexture and updateTexture and are kept in a table, which draw looks up for each command.
 * Pixels are premultiplied ARGB throughout, so the constructor first tests that the renderer can
 * blend them, and forRenderer hands out a device only if it can.
 */
#include "platform/render/SdlGpuDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/log/Log.h"

namespace game {

// draw reinterprets our vertices as SDL's. Only the size is checked here, so the field order has
// to be kept in step by hand.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "vertex layout must match SDL_Vertex");

namespace {
// Premultiplied "over", the rule our rasteriser blends by.
SDL_BlendMode premultipliedOver() {
    // Result = source + destination * (1 - source alpha): half-opaque white, stored as 0.5, gives
    // 0.5 over black and 1 over white.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
} // namespace

std::unique_ptr<RenderDevice> RenderDevice::forRenderer(SDL_Renderer* r) {
    if (!r) return nullptr;
    auto d = std::make_unique<SdlGpuDevice>(r);
    if (!d->ok()) return nullptr;
    return d;
}

SdlGpuDevice::SdlGpuDevice(SDL_Renderer* r) : renderer_(r) {
    refreshSize();
    // Renderers that cannot blend premultiplied would draw every edge wrong.
    SDL_Texture* probe = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    ok_ = probe && SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
    if (!ok_) Log::warning("The renderer cannot blend premultiplied pixels ({})", SDL_GetError());
    if (probe) SDL_DestroyTexture(probe);
}

// The renderer must still be alive here, as SDL frees a renderer's textures along with it.
SdlGpuDevice::~SdlGpuDevice() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
}

// True only when a usable new size was taken; on failure the old one stays.
bool SdlGpuDevice::refreshSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0 || (w == width_ && h == height_)) return false;
    width_ = w;
    height_ = h;
    return true;
}

void SdlGpuDevice::setTexture(int id, int w, int h, const uint32_t* px) {
    if (id < 0 || w <= 0 || h <= 0) return;
    if (id >= static_cast<int>(textures_.size())) {
        // Both tables grow together, as one id indexes both.
        textures_.resize(id + 1, nullptr);
        sizes_.resize(id + 1, {0, 0});
    }
    SDL_Texture*& t = textures_[id];
    // SDL textures cannot be resized, so a new size needs a new texture. If making it fails the
    // slot stays null, and draw skips its commands.
    if (t && sizes_[id] != std::pair<int, int>{w, h}) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            Log::error("Cannot make a {}x{} texture: {}", w, h, SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(t, premultipliedOver());
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        sizes_[id] = {w, h};
    }
    // SDL wants the pitch in bytes, four per pixel: 256 pixels make 1024.
    SDL_UpdateTexture(t, nullptr, px, w * 4);
}

void SdlGpuDevice::updateTexture(int id, int x, int y, int w, int h, const uint32_t* px, int pitch) {
    if (id < 0 || id >= static_cast<int>(textures_.size()) || !textures_[id] || w <= 0 || h <= 0) return;
    SDL_Rect r{x, y, w, h};
    SDL_UpdateTexture(textures_[id], &r, px, pitch * 4);
}

void SdlGpuDevice::draw(const CommandList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The clear colour is packed red, green, blue from the high bits down, so 0x1b2a3a gives 27,
    // 42, 58.
    SDL_SetRenderDrawColor(renderer_, (list.clear >> 16) & 255, (list.clear >> 8) & 255, list.clear & 255, 255);
    SDL_RenderClear(renderer_);
    bool clipped = false;
    ClipRect clip;
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(list.verts.data());
    int nverts = static_cast<int>(list.verts.size());
    for (const DrawCmd& c : list.cmds) {
        // The clip is sent to SDL only when it changes.
        if (c.hasClip != clipped || (c.hasClip && !(c.clip == clip))) {
            clipped = c.hasClip;
            clip = c.clip;
            SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(renderer_, clipped ? &r : nullptr);
        }
        SDL_Texture* t = c.texture >= 0 && c.texture < static_cast<int>(textures_.size()) ? textures_[c.texture] : nullptr;
        if (!t) continue;
        // Indices count from the start of the whole vertex array, so every command gets all of it.
        SDL_RenderGeometry(renderer_, t, verts, nverts, list.idx.data() + c.firstIdx, c.idxCount);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
}

Color SdlGpuDevice::readPixel(int x, int y) const {
    // y counts up from the bottom: at height 720, y 0 reads row 719.
    int ry = height_ - 1 - y;
    if (x < 0 || x >= width_ || ry < 0 || ry >= height_) return Color::clear();
    uint32_t px = 0;
    SDL_Rect r{x, ry, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::clear();
    return Color::rgba8((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff, 255);
}

bool SdlGpuDevice::readFrame(std::vector<uint32_t>& out) const {
    // Rows come top first here, unlike readPixel's y.
    out.assign(static_cast<size_t>(width_) * height_, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), width_ * 4) != 0) {
        Log::error("Cannot read the frame back: {}", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace game
