/*
 * Gathers a frame's triangles into one command list and hands it to whichever device is the
 * target. beginList opens the frame, addTriangles appends to it under the current clip, and submit
 * uploads the atlas pages before the device draws. Sprites and text are turned into premultiplied
 * pixels on first use and packed into two atlases, so that neighbouring draws can share a texture
 * and a command. Text slots can be dropped in beginList, so a TextImage should be asked for again
 * each frame.
 */
#include "platform/render/RenderServer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"

namespace game {

namespace {
constexpr int kSpritePage = 2048, kTextPage = 1024;
constexpr int kTextTextures = 4096; // text pages' texture ids start here

// Adding 127 before the division rounds to nearest: alpha 128 and channel 200 give 25727 / 255 =
// 100. No channel can end up above its alpha, and alpha 0 gives 0.
std::vector<uint32_t> premultiply(const uint32_t* px, size_t n) {
    std::vector<uint32_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = px[i], a = p >> 24;
        if (a == 255) {
            out[i] = p;
            continue;
        }
        uint32_t r = (((p >> 16) & 255) * a + 127) / 255, g = (((p >> 8) & 255) * a + 127) / 255, b = ((p & 255) * a + 127) / 255;
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return out;
}
} // namespace

RenderServer::RenderServer() : spriteAtlas_(0, kSpritePage), textAtlas_(kTextTextures, kTextPage) {
    const uint32_t white[16] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                                0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                                0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    // Negative sprite ids draw with this block. As it lives in the sprite atlas, they can share a
    // command with sprites on the same page.
    white_ = spriteAtlas_.place(4, 4, white);
}

namespace {
// The last engine asked and its server: sprite look-ups ask for it many times a frame, and a
// look-up by type costs a string hash. A server going clears it, so it never outlives its engine.
Engine* cachedEngine = nullptr;
RenderServer* cachedServer = nullptr;
} // namespace

RenderServer::~RenderServer() {
    // Only its own entry is cleared; the cache may already hold another engine's server.
    if (cachedServer == this) cachedEngine = nullptr, cachedServer = nullptr;
}

RenderServer& RenderServer::get() {
    Engine& e = Engine::current();
    if (&e == cachedEngine) return *cachedServer;
    RenderServer& s = e.system<RenderServer>();
    cachedEngine = &e;
    cachedServer = &s;
    return s;
}

void RenderServer::setTarget(RenderDevice* device) {
    // A new device has none of our textures yet, so the next submit tells both atlases. Setting
    // the same device again changes nothing.
    if (device != target_) targetFresh_ = true;
    target_ = device;
}

void RenderServer::attach(RenderDevice* device) {
    if (Engine* e = Engine::currentOrNull()) e->system<RenderServer>().setTarget(device);
}

void RenderServer::detach(RenderDevice* device) {
    Engine* e = Engine::currentOrNull();
    RenderServer* s = e ? e->findSystem<RenderServer>() : nullptr;
    // A device that has already been replaced must not take its successor down with it.
    if (s && s->target_ == device) s->setTarget(nullptr);
}

void RenderServer::beginList(Color c) {
    ++frame_;
    primitives_ = 0;
    // Stays -1 until submit has a target to draw to.
    drawCalls_ = -1;
    hasClip_ = false;
    list_.reset(0xff000000u | (uint32_t(c.r8()) << 16) | (uint32_t(c.g8()) << 8) | c.b8());
    // PNGs dropped among the resources while the game runs replace their sprites.
    sprites_.refreshFiles(4);
    // Text nobody drew for a few seconds goes; once a second page was needed, start afresh.
    if (frame_ % 60 == 0) {
        // Checked every 60th frame: at frame 240, text last drawn at 59 goes and text last drawn
        // at 60 stays.
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.lastFrame > 180) it = texts_.erase(it);
            else ++it;
        }
        // The entries hold slots in these pages, so both are emptied together. The list is still
        // empty here, so no command points at the old places.
        if (textAtlas_.pages() > 1) {
            texts_.clear();
            textAtlas_.clear();
        }
    }
}

void RenderServer::submit() {
    if (!target_) return;
    // Pages go first, since the list's commands name them by texture id.
    spriteAtlas_.upload(*target_, targetFresh_);
    textAtlas_.upload(*target_, targetFresh_);
    targetFresh_ = false;
    // The device takes the list (it may still be drawing it after this returns); what comes
    // back is storage for the next one.
    drawCalls_ = static_cast<int>(list_.cmds.size());
    target_->drawTaking(list_);
}

const AtlasSlot* RenderServer::spriteSlot(int id) {
    if (id < 0) return &white_;
    const SpriteData* d = sprites_.get(id);
    if (!d || d->width <= 0) return nullptr;
    // Growing may move the slots, so a returned pointer holds only until the next call.
    if (static_cast<size_t>(id) >= spriteSlots_.size()) spriteSlots_.resize(id + 1);
    SpriteSlot& s = spriteSlots_[id];
    uint64_t v = sprites_.version(id);
    // A changed version means new pixels, perhaps of a new size, so the sprite is placed again
    // rather than overwritten.
    if (s.version != v) {
        std::vector<uint32_t> pm = premultiply(d->pixels.data(), d->pixels.size());
        s.slot = spriteAtlas_.place(d->width, d->height, pm.data());
        s.version = v;
    }
    return &s.slot;
}

void RenderServer::addTriangles(int spriteId, const Vertex* v, int vcount, const int* idx, int icount) {
    if (const AtlasSlot* s = spriteSlot(spriteId)) addTriangles(*s, v, vcount, idx, icount);
}

void RenderServer::addTriangles(const AtlasSlot& s, const Vertex* v, int vcount, const int* idx, int icount) {
    if (s.texture < 0 || vcount <= 0 || icount <= 0) return;
    primitives_ += icount / 3;
    // Only the last command can be extended, which keeps the drawing order: pictures from pages A,
    // B, A make three commands, three from page A make one.
    if (list_.cmds.empty() || list_.cmds.back().texture != s.texture || list_.cmds.back().hasClip != hasClip_ ||
        (hasClip_ && !(list_.cmds.back().clip == clip_))) {
        DrawCmd c;
        c.texture = s.texture;
        c.firstIdx = static_cast<int>(list_.idx.size());
        c.hasClip = hasClip_;
        c.clip = clip_;
        list_.cmds.push_back(c);
    }
    DrawCmd& cmd = list_.cmds.back();
    const size_t base = list_.verts.size(), ibase = list_.idx.size();
    list_.verts.resize(base + static_cast<size_t>(vcount));
    list_.idx.resize(ibase + static_cast<size_t>(icount));
    Vertex* out = list_.verts.data() + base;
    // Turns 0..1 across the picture into 0..1 across the page: in a slot at x 100, 50 wide, on a
    // 2048 page, u 0.5 becomes 125 / 2048.
    const float kx = 1.f / s.pageW, ky = 1.f / s.pageH;
    for (int i = 0; i < vcount; ++i) {
        Vertex q = v[i];
        // Clamped to the slot: past its edge lie other pictures.
        q.u = (s.x + std::clamp(q.u, 0.f, 1.f) * s.w) * kx;
        q.v = (s.y + std::clamp(q.v, 0.f, 1.f) * s.h) * ky;
        out[i] = q;
    }
    int* oi = list_.idx.data() + ibase;
    // Indices count from the caller's first vertex, so they are shifted to the list's: with base
    // 8, index 2 becomes 10. Clamping keeps a stray index within this call's own vertices.
    for (int i = 0; i < icount; ++i) oi[i] = static_cast<int>(base) + std::clamp(idx[i], 0, vcount - 1);
    cmd.idxCount += icount;
}

void RenderServer::setClip(const Rect* r) {
    if (!r) {
        hasClip_ = false;
        return;
    }
    // Edges round outwards so that partly covered pixels stay in: x 10.4 and width 5.2 give 10 to
    // 16, a width of 6.
    ClipRect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               std::max(0, static_cast<int>(std::ceil(r->x + r->width)) - static_cast<int>(std::floor(r->x))),
               std::max(0, static_cast<int>(std::ceil(r->y + r->height)) - static_cast<int>(std::floor(r->y)))};
    // An empty clip would mean "no clip" to SDL; clip to a pixel off screen instead.
    if (c.w == 0 || c.h == 0) c = {-10, -10, 1, 1};
    hasClip_ = true;
    clip_ = c;
}

TextImage RenderServer::text(const std::string& text, int px, bool bold, int outlinePx) {
    if (text.empty()) return {};
    // Size 24, bold, outline 2 and "Hi" make "24b2:Hi". The colon keeps outline 1 with "2x" apart
    // from outline 12 with "x". Colour is left out because the image is always white.
    std::string key;
    key.reserve(text.size() + 12);
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    key += std::to_string(outlinePx);
    key += ':';
    key += text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.image;
    }
    // The entry is made before anything can fail, so text that cannot be drawn is remembered as an
    // empty image and not tried again each frame.
    TextEntry& e = texts_[key];
    e.lastFrame = frame_;
    TTF_Font* f = fonts_.font(px, bold, outlinePx);
    if (!f) return {};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::warning("Cannot draw text '{}': {}", text, TTF_GetError());
        return {};
    }
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && argb->w > 0 && argb->h > 0 && argb->w <= 8192 && argb->h <= 8192) {
        // Copied row by row, as a surface's pitch may be wider than its pixels.
        std::vector<uint32_t> straight(static_cast<size_t>(argb->w) * argb->h);
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(straight.data() + static_cast<size_t>(y) * argb->w, static_cast<uint8_t*>(argb->pixels) + y * argb->pitch,
                        static_cast<size_t>(argb->w) * 4);
        std::vector<uint32_t> pm = premultiply(straight.data(), straight.size());
        e.image.slot = textAtlas_.place(argb->w, argb->h, pm.data());
        e.image.w = argb->w;
        e.image.h = argb->h;
    }
    // When no conversion was needed argb is s itself, and must not be freed twice.
    if (argb && argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return e.image;
}

} // namespace game
