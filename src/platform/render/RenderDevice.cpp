#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace game {

static_assert(sizeof(RenderDevice::Vertex) == sizeof(SDL_Vertex), "vertex layout must match SDL_Vertex");

namespace {
RenderDevice* g_current = nullptr;

std::string fontPath(bool bold) {
    const char* file = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
    if (auto p = Resources::resolve(file)) return p->string();
    // A build folder made before the fonts were copied still finds the system copy.
    std::string sys = std::string("/usr/share/fonts/truetype/dejavu/") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    return sys;
}

// Fonts are shared by every device and by layout; they live until exit.
struct FontCache {
    std::map<std::pair<int, int>, TTF_Font*> fonts; // (size, bold)
    std::unordered_map<std::string, int> advances;
    bool failed = false;
    TTF_Font* font(int px, bool bold) {
        if (failed) return nullptr;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::error("Text is off: the font library did not start ({})", TTF_GetError());
            failed = true;
            return nullptr;
        }
        px = std::clamp(px, 4, 400);
        auto key = std::make_pair(px, bold ? 1 : 0);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath(bold).c_str(), px);
        if (!f && bold) f = TTF_OpenFont(fontPath(false).c_str(), px);
        if (!f) {
            Log::error("Text is off: no font at {} ({})", fontPath(bold), TTF_GetError());
            failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts[key] = f;
        return f;
    }
};
FontCache& fontCache() {
    static FontCache* c = new FontCache(); // never freed: fonts may be used during static teardown
    return *c;
}
} // namespace

struct RenderDevice::Impl {
    struct SpriteTex {
        SDL_Texture* tex = nullptr;
        bool opaque = false;
        uint64_t revision = 0;
    };
    std::vector<SpriteTex> sprites;
    SDL_Texture* white = nullptr;

    // The batch being built.
    SDL_Texture* batchTex = nullptr;
    bool batchOpaque = false;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;

    struct TextEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, TextEntry> texts;
    uint64_t frame = 0;
};

std::unique_ptr<RenderDevice> RenderDevice::createOffscreen(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::error("Cannot make an offscreen surface: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Log::error("Cannot make a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->impl_ = std::make_unique<Impl>();
    d->renderer_ = r;
    d->surface_ = s;
    d->ownsRenderer_ = true;
    d->width_ = width;
    d->height_ = height;
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::forRenderer(SDL_Renderer* r, SDL_Window*) {
    if (!r) return nullptr;
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->impl_ = std::make_unique<Impl>();
    d->renderer_ = r;
    d->refreshSize();
    return d;
}

RenderDevice::~RenderDevice() {
    if (g_current == this) g_current = nullptr;
    if (impl_) {
        for (auto& s : impl_->sprites)
            if (s.tex) SDL_DestroyTexture(s.tex);
        if (impl_->white) SDL_DestroyTexture(impl_->white);
        for (auto& [k, e] : impl_->texts)
            if (e.tex) SDL_DestroyTexture(e.tex);
    }
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

RenderDevice* RenderDevice::current() { return g_current; }
void RenderDevice::setCurrent(RenderDevice* d) { g_current = d; }

void RenderDevice::refreshSize() {
    if (surface_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

void RenderDevice::beginFrame(Color c) {
    drawCalls_ = 0;
    primitives_ = 0;
    ++impl_->frame;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), 255);
    SDL_RenderClear(renderer_);
}

void RenderDevice::endFrame() {
    flush();
    SDL_RenderFlush(renderer_);
    // Drop text nobody drew for a few seconds so changing counters do not pile up.
    if (impl_->frame % 60 == 0) {
        for (auto it = impl_->texts.begin(); it != impl_->texts.end();) {
            if (impl_->frame - it->second.lastFrame > 180) {
                SDL_DestroyTexture(it->second.tex);
                it = impl_->texts.erase(it);
            } else {
                ++it;
            }
        }
    }
}

Color RenderDevice::readPixel(int x, int y) const {
    SDL_RenderFlush(renderer_);
    int ry = height_ - 1 - y;
    if (x < 0 || x >= width_ || ry < 0 || ry >= height_) return Color::clear();
    uint32_t px = 0;
    if (surface_) {
        std::memcpy(&px, static_cast<uint8_t*>(surface_->pixels) + ry * surface_->pitch + x * 4, 4);
    } else {
        SDL_Rect r{x, ry, 1, 1};
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::clear();
    }
    return Color::rgba8((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff, 255);
}

bool RenderDevice::savePng(const std::string& path) const {
    SDL_RenderFlush(renderer_);
    SDL_Surface* shot = surface_;
    bool made = false;
    if (!shot) {
        shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) return false;
        made = true;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
            Log::error("Cannot read the frame back: {}", SDL_GetError());
            SDL_FreeSurface(shot);
            return false;
        }
    }
    // PNGs are written opaque: the frame has no meaningful alpha.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    int rc = rgb ? IMG_SavePNG(rgb, path.c_str()) : -1;
    if (rc != 0) Log::error("Cannot write {}: {}", path, SDL_GetError());
    if (rgb) SDL_FreeSurface(rgb);
    if (made) SDL_FreeSurface(shot);
    return rc == 0;
}

bool RenderDevice::spriteUV(int id, Rect& uv, SDL_Texture*& tex) {
    uv = {0, 0, 1, 1};
    if (id < 0) {
        if (!impl_->white) {
            impl_->white = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
            uint32_t px[16];
            for (auto& p : px) p = 0xffffffffu;
            SDL_UpdateTexture(impl_->white, nullptr, px, 16);
            SDL_SetTextureBlendMode(impl_->white, SDL_BLENDMODE_BLEND);
        }
        tex = impl_->white;
        return tex != nullptr;
    }
    const SpriteData* d = Sprites::get(id);
    if (!d || d->width <= 0) return false;
    if (static_cast<size_t>(id) >= impl_->sprites.size()) impl_->sprites.resize(id + 1);
    auto& st = impl_->sprites[id];
    if (st.tex && st.revision != Sprites::revision()) {
        SDL_DestroyTexture(st.tex);
        st.tex = nullptr;
    }
    if (!st.tex) {
        st.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, d->width, d->height);
        if (!st.tex) {
            Log::error("Cannot upload sprite {}: {}", d->name, SDL_GetError());
            return false;
        }
        SDL_UpdateTexture(st.tex, nullptr, d->pixels.data(), d->width * 4);
        SDL_SetTextureBlendMode(st.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(st.tex, SDL_ScaleModeLinear);
        st.opaque = d->opaque;
        st.revision = Sprites::revision();
    }
    tex = st.tex;
    return true;
}

void RenderDevice::addTriangles(int spriteId, const Vertex* v, int vcount, const int* idx, int icount) {
    Rect uv;
    SDL_Texture* tex = nullptr;
    if (!spriteUV(spriteId, uv, tex)) return;
    bool opaque = spriteId >= 0 && static_cast<size_t>(spriteId) < impl_->sprites.size() && impl_->sprites[spriteId].opaque;
    if (opaque)
        for (int i = 0; i < vcount && opaque; ++i) opaque = (v[i].rgba >> 24) == 0xff;
    if (tex != impl_->batchTex || opaque != impl_->batchOpaque) flush();
    impl_->batchOpaque = opaque;
    addTexturedTriangles(tex, v, vcount, idx, icount);
}

void RenderDevice::addTexturedTriangles(SDL_Texture* tex, const Vertex* v, int vcount, const int* idx, int icount) {
    if (vcount <= 0 || icount <= 0) return;
    if (tex != impl_->batchTex) {
        flush();
        impl_->batchOpaque = false;
    }
    impl_->batchTex = tex;
    int base = static_cast<int>(impl_->verts.size());
    size_t old = impl_->verts.size();
    impl_->verts.resize(old + vcount);
    std::memcpy(impl_->verts.data() + old, v, sizeof(SDL_Vertex) * vcount);
    for (int i = 0; i < icount; ++i) impl_->idx.push_back(base + idx[i]);
    primitives_ += icount / 3;
}

void RenderDevice::flush() {
    if (impl_->idx.empty()) return;
    if (impl_->batchTex)
        SDL_SetTextureBlendMode(impl_->batchTex, impl_->batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, impl_->batchTex, impl_->verts.data(), static_cast<int>(impl_->verts.size()),
                       impl_->idx.data(), static_cast<int>(impl_->idx.size()));
    if (impl_->batchTex && impl_->batchOpaque) SDL_SetTextureBlendMode(impl_->batchTex, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    impl_->verts.clear();
    impl_->idx.clear();
}

void RenderDevice::setClip(const Rect* r) {
    flush();
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               std::max(0, static_cast<int>(std::ceil(r->width))), std::max(0, static_cast<int>(std::ceil(r->height)))};
    // An empty clip would mean "no clip" to SDL; clip to a pixel off screen instead.
    if (c.w == 0 || c.h == 0) c = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &c);
}

SDL_Texture* RenderDevice::textTexture(const std::string& text, int px, bool bold, int& w, int& h) {
    w = h = 0;
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 8);
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    key += text;
    auto it = impl_->texts.find(key);
    if (it != impl_->texts.end()) {
        it->second.lastFrame = impl_->frame;
        w = it->second.w;
        h = it->second.h;
        return it->second.tex;
    }
    TTF_Font* f = fontCache().font(px, bold);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::warning("Cannot draw text '{}': {}", text, TTF_GetError());
        impl_->texts[key] = {};
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    Impl::TextEntry e{tex, s->w, s->h, impl_->frame};
    SDL_FreeSurface(s);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    impl_->texts[key] = e;
    w = e.w;
    h = e.h;
    return tex;
}

int RenderDevice::textAdvance(const std::string& text, int px, bool bold) {
    if (text.empty()) return 0;
    std::string key = std::to_string(px) + (bold ? 'b' : 'r') + text;
    auto& cache = fontCache();
    if (cache.advances.size() > 8192) cache.advances.clear();
    auto it = cache.advances.find(key);
    if (it != cache.advances.end()) return it->second;
    TTF_Font* f = fontCache().font(px, bold);
    int w = 0, h = 0;
    if (f) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    cache.advances[key] = w;
    return w;
}

int RenderDevice::fontLineHeight(int px, bool bold) {
    TTF_Font* f = fontCache().font(px, bold);
    return f ? TTF_FontLineSkip(f) : px;
}

int RenderDevice::fontAscent(int px, bool bold) {
    TTF_Font* f = fontCache().font(px, bold);
    return f ? TTF_FontAscent(f) : px;
}

} // namespace game
