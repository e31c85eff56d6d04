#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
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
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts; // (size, bold, outline)
    std::unordered_map<std::string, int> advances;
    bool failed = false;
    TTF_Font* font(int px, bool bold, int outline = 0) {
        if (failed) return nullptr;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            Log::error("Text is off: the font library did not start ({})", TTF_GetError());
            failed = true;
            return nullptr;
        }
        px = std::clamp(px, 4, 400);
        outline = std::clamp(outline, 0, 32);
        auto key = std::make_tuple(px, bold ? 1 : 0, outline);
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
        if (outline > 0) TTF_SetFontOutline(f, outline);
        fonts[key] = f;
        return f;
    }
};
FontCache& fontCache() {
    static FontCache* c = new FontCache(); // never freed: fonts may be used during static teardown
    return *c;
}
} // namespace

struct RenderDevice::Tex {
    SDL_Texture* sdl = nullptr;  // window devices
    std::vector<uint32_t> pm;    // offscreen devices: premultiplied 0xAARRGGBB
    int w = 0, h = 0;
    bool opaque = false;
    bool solid = false;          // every texel opaque white (plain colour fills)
    uint64_t revision = 0;
    uint64_t lastFrame = 0;
    // Per texture row, the first and last texel that is not fully clear (empty: first > last).
    std::vector<int16_t> rowFirst, rowLast;
    void measureRows() {
        rowFirst.assign(h, static_cast<int16_t>(w));
        rowLast.assign(h, -1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pm[static_cast<size_t>(y) * w + x] >> 24) {
                    if (rowFirst[y] == w) rowFirst[y] = static_cast<int16_t>(x);
                    rowLast[y] = static_cast<int16_t>(x);
                }
    }
    ~Tex() {
        if (sdl) SDL_DestroyTexture(sdl);
    }
};

namespace {

// Splits the frame into horizontal bands drawn in parallel; the caller draws band 0.
class BandPool {
public:
    explicit BandPool(int bands) : bands_(std::max(1, bands)) {
        for (int i = 1; i < bands_; ++i) threads_.emplace_back([this, i] { loop(i); });
    }
    ~BandPool() {
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }
    int bands() const { return bands_; }
    void run(const std::function<void(int)>& job) {
        if (bands_ == 1) {
            job(0);
            return;
        }
        {
            std::lock_guard<std::mutex> l(m_);
            job_ = &job;
            remaining_ = bands_ - 1;
            ++gen_;
        }
        cv_.notify_all();
        job(0);
        std::unique_lock<std::mutex> l(m_);
        done_.wait(l, [&] { return remaining_ == 0; });
        job_ = nullptr;
    }

private:
    void loop(int band) {
        uint64_t seen = 0;
        while (true) {
            const std::function<void(int)>* job;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [&] { return quit_ || gen_ != seen; });
                if (quit_) return;
                seen = gen_;
                job = job_;
            }
            (*job)(band);
            {
                std::lock_guard<std::mutex> l(m_);
                if (--remaining_ == 0) done_.notify_one();
            }
        }
    }
    int bands_;
    std::vector<std::thread> threads_;
    std::mutex m_;
    std::condition_variable cv_, done_;
    const std::function<void(int)>* job_ = nullptr;
    uint64_t gen_ = 0;
    int remaining_ = 0;
    bool quit_ = false;
};

struct Cmd {
    RenderDevice::Tex* tex;
    int firstIdx, idxCount;
    bool hasClip;
    SDL_Rect clip;
    float minY = 1e30f, maxY = -1e30f; // rows the command touches, so strips skip it cheaply
};

inline uint32_t blendOver(uint32_t d, uint32_t s, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t rb = (((d & 0x00ff00ffu) * inv + 0x00800080u) >> 8) & 0x00ff00ffu;
    uint32_t g = (((d & 0x0000ff00u) * inv + 0x00008000u) >> 8) & 0x0000ff00u;
    return 0xff000000u | (s + rb + g);
}

// One triangle into rows [y0, y1) and columns [x0, x1) of the frame.
void rasterTriangle(uint32_t* fb, int pitch, int x0, int x1, int y0, int y1, const SDL_Vertex& A, const SDL_Vertex& B,
                    const SDL_Vertex& C, const RenderDevice::Tex& tex) {
    float minY = std::min({A.position.y, B.position.y, C.position.y});
    float maxY = std::max({A.position.y, B.position.y, C.position.y});
    if (maxY < y0 - 1 || minY > y1 + 1) return;
    // Objects thrown to infinity (or NaN) by game code draw nothing rather than overflow.
    constexpr float kFar = 1e6f;
    for (const SDL_Vertex* v : {&A, &B, &C})
        if (!(std::abs(v->position.x) < kFar && std::abs(v->position.y) < kFar && std::abs(v->tex_coord.x) < kFar &&
              std::abs(v->tex_coord.y) < kFar))
            return;
    int ys = std::max(y0, static_cast<int>(std::ceil(minY - 0.5f)));
    int ye = std::min(y1, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (ys >= ye) return;
    float area = (B.position.x - A.position.x) * (C.position.y - A.position.y) -
                 (C.position.x - A.position.x) * (B.position.y - A.position.y);
    if (std::abs(area) < 1e-6f) return;
    float e1x = B.position.x - A.position.x, e1y = B.position.y - A.position.y;
    float e2x = C.position.x - A.position.x, e2y = C.position.y - A.position.y;
    auto grad = [&](float fa, float fb, float fc, float& ddx, float& ddy) {
        ddx = ((fb - fa) * e2y - (fc - fa) * e1y) / area;
        ddy = ((fc - fa) * e1x - (fb - fa) * e2x) / area;
    };
    float dudx, dudy, dvdx, dvdy;
    grad(A.tex_coord.x * tex.w, B.tex_coord.x * tex.w, C.tex_coord.x * tex.w, dudx, dudy);
    grad(A.tex_coord.y * tex.h, B.tex_coord.y * tex.h, C.tex_coord.y * tex.h, dvdx, dvdy);
    bool uniform = std::memcmp(&A.color, &B.color, 4) == 0 && std::memcmp(&A.color, &C.color, 4) == 0;
    float dc[4][2] = {};
    float ca[4] = {A.color.r * 1.f, A.color.g * 1.f, A.color.b * 1.f, A.color.a * 1.f};
    if (!uniform) {
        grad(A.color.r, B.color.r, C.color.r, dc[0][0], dc[0][1]);
        grad(A.color.g, B.color.g, C.color.g, dc[1][0], dc[1][1]);
        grad(A.color.b, B.color.b, C.color.b, dc[2][0], dc[2][1]);
        grad(A.color.a, B.color.a, C.color.a, dc[3][0], dc[3][1]);
    }
    // Tint as 0..256 multipliers; alpha folds into the colour because texels are premultiplied.
    uint32_t ma = A.color.a + (A.color.a >> 7);
    uint32_t mr = (A.color.r * ma + 127) / 255, mg = (A.color.g * ma + 127) / 255, mb = (A.color.b * ma + 127) / 255;
    bool white = uniform && A.color.r == 255 && A.color.g == 255 && A.color.b == 255 && A.color.a == 255;
    const SDL_FPoint P[3] = {A.position, B.position, C.position};
    struct Edge {
        float lo, hi, x0, y0, slope;
    } edges[3];
    int ne = 0;
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& p = P[i];
        const SDL_FPoint& q = P[(i + 1) % 3];
        if (p.y == q.y) continue;
        edges[ne++] = {std::min(p.y, q.y), std::max(p.y, q.y), p.x, p.y, (q.x - p.x) / (q.y - p.y)};
    }
    const int tw = tex.w, th = tex.h;
    const uint32_t* tp = tex.pm.data();
    for (int y = ys; y < ye; ++y) {
        float yc = y + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int i = 0; i < ne; ++i) {
            const Edge& e = edges[i];
            if (yc < e.lo || yc >= e.hi) continue;
            float x = e.x0 + (yc - e.y0) * e.slope;
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xl > xr) continue;
        int xs = std::max(x0, static_cast<int>(std::ceil(xl - 0.5f)));
        int xe = std::min(x1, static_cast<int>(std::ceil(xr - 0.5f)));
        if (xs >= xe) continue;
        float fx = xs + 0.5f - A.position.x, fy = yc - A.position.y;
        float u = A.tex_coord.x * tw + dudx * fx + dudy * fy;
        float v = A.tex_coord.y * th + dvdx * fx + dvdy * fy;
        int32_t iu = static_cast<int32_t>(u * 65536.f), iv = static_cast<int32_t>(v * 65536.f);
        int32_t du = static_cast<int32_t>(dudx * 65536.f), dv = static_cast<int32_t>(dvdx * 65536.f);
        uint32_t* row = fb + static_cast<size_t>(y) * pitch;
        if (uniform && tex.solid) {
            // Plain colour: one source pixel for the whole span.
            uint32_t a = A.color.a;
            if (a == 0) continue;
            uint32_t s = ((A.color.r * a / 255) << 16) | ((A.color.g * a / 255) << 8) | (A.color.b * a / 255);
            if (a == 255)
                for (int x = xs; x < xe; ++x) row[x] = 0xff000000u | s;
            else
                for (int x = xs; x < xe; ++x) row[x] = blendOver(row[x], s, a);
            continue;
        }
        int32_t lastU = iu + du * (xe - xs - 1), lastV = iv + dv * (xe - xs - 1);
        bool inside = std::min(iu, lastU) >= 0 && std::max(iu, lastU) < (tw << 16) && std::min(iv, lastV) >= 0 &&
                      std::max(iv, lastV) < (th << 16);
        if (uniform && white && inside && dv == 0) {
            // Unrotated sprites: the whole span reads one texture row; skip its clear ends.
            int tyRow = iv >> 16;
            const uint32_t* trow = tp + tyRow * tw;
            if (du > 0 && !tex.rowFirst.empty()) {
                int64_t lo = static_cast<int64_t>(tex.rowFirst[tyRow]) << 16, hi = (static_cast<int64_t>(tex.rowLast[tyRow]) + 1) << 16;
                if (lo >= hi) continue;
                int64_t k0 = lo > iu ? (lo - iu + du - 1) / du : 0;
                int64_t k1 = (hi - iu + du - 1) / du;
                int n = xe - xs;
                int s0 = static_cast<int>(std::min<int64_t>(k0, n)), s1 = static_cast<int>(std::clamp<int64_t>(k1, 0, n));
                iu += du * s0;
                xe = xs + s1;
                xs += s0;
            }
            if (tex.opaque) {
                for (int x = xs; x < xe; ++x, iu += du) row[x] = trow[iu >> 16];
            } else {
                for (int x = xs; x < xe; ++x, iu += du) {
                    uint32_t t = trow[iu >> 16];
                    uint32_t a = t >> 24;
                    if (a == 255) row[x] = t;
                    else if (a) row[x] = blendOver(row[x], t & 0x00ffffffu, a);
                }
            }
            continue;
        }
        if (uniform && white && inside && tex.opaque) {
            for (int x = xs; x < xe; ++x, iu += du, iv += dv) row[x] = tp[(iv >> 16) * tw + (iu >> 16)];
            continue;
        }
        if (uniform && white && inside) {
            for (int x = xs; x < xe; ++x, iu += du, iv += dv) {
                uint32_t t = tp[(iv >> 16) * tw + (iu >> 16)];
                uint32_t a = t >> 24;
                if (a == 255) row[x] = t;
                else if (a) row[x] = blendOver(row[x], t & 0x00ffffffu, a);
            }
            continue;
        }
        if (uniform) {
            for (int x = xs; x < xe; ++x, iu += du, iv += dv) {
                int tx = std::clamp(iu >> 16, 0, tw - 1), ty = std::clamp(iv >> 16, 0, th - 1);
                uint32_t t = tp[ty * tw + tx];
                uint32_t a = t >> 24;
                if (a == 0) continue;
                uint32_t s;
                if (white) {
                    s = t & 0x00ffffffu;
                } else {
                    uint32_t r = (((t >> 16) & 255) * mr) >> 8, g = (((t >> 8) & 255) * mg) >> 8, b = ((t & 255) * mb) >> 8;
                    a = (a * ma) >> 8;
                    if (a == 0) continue;
                    s = (r << 16) | (g << 8) | b;
                }
                row[x] = a == 255 ? (0xff000000u | s) : blendOver(row[x], s, a);
            }
            continue;
        }
        float cr = ca[0] + dc[0][0] * fx + dc[0][1] * fy, cg = ca[1] + dc[1][0] * fx + dc[1][1] * fy;
        float cb = ca[2] + dc[2][0] * fx + dc[2][1] * fy, cA = ca[3] + dc[3][0] * fx + dc[3][1] * fy;
        for (int x = xs; x < xe; ++x, iu += du, iv += dv, cr += dc[0][0], cg += dc[1][0], cb += dc[2][0], cA += dc[3][0]) {
            int tx = std::clamp(iu >> 16, 0, tw - 1), ty = std::clamp(iv >> 16, 0, th - 1);
            uint32_t t = tp[ty * tw + tx];
            uint32_t ta = t >> 24;
            if (ta == 0) continue;
            uint32_t qa = static_cast<uint32_t>(std::clamp(cA, 0.f, 255.f));
            uint32_t a = (ta * (qa + (qa >> 7))) >> 8;
            if (a == 0) continue;
            uint32_t k = qa + (qa >> 7);
            uint32_t r = (((t >> 16) & 255) * static_cast<uint32_t>(std::clamp(cr, 0.f, 255.f)) / 255 * k) >> 8;
            uint32_t g = (((t >> 8) & 255) * static_cast<uint32_t>(std::clamp(cg, 0.f, 255.f)) / 255 * k) >> 8;
            uint32_t b = ((t & 255) * static_cast<uint32_t>(std::clamp(cb, 0.f, 255.f)) / 255 * k) >> 8;
            uint32_t s = (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
            row[x] = a == 255 ? (0xff000000u | s) : blendOver(row[x], s, a);
        }
    }
}

std::vector<uint32_t> premultiply(const uint32_t* px, size_t n) {
    std::vector<uint32_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t p = px[i], a = p >> 24;
        if (a == 255) {
            out[i] = p;
            continue;
        }
        uint32_t r = ((p >> 16) & 255) * a / 255, g = ((p >> 8) & 255) * a / 255, b = (p & 255) * a / 255;
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return out;
}

} // namespace

struct RenderDevice::Impl {
    bool software = false;
    std::vector<std::unique_ptr<Tex>> sprites;
    std::unique_ptr<Tex> white;

    // Window devices: the batch being built.
    Tex* batchTex = nullptr;
    bool batchOpaque = false;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    SDL_Rect clip{};
    bool hasClip = false;

    // Offscreen devices: the whole frame, drawn at the end.
    std::vector<Cmd> cmds;
    uint32_t clearColor = 0xff000000u;
    bool pending = false;
    std::unique_ptr<BandPool> pool;

    std::unordered_map<std::string, std::unique_ptr<Tex>> texts;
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
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->impl_ = std::make_unique<Impl>();
    d->impl_->software = true;
    // Half the cores, at most eight: a busy 720p frame needs about 7 ms of one core.
    unsigned hw = std::thread::hardware_concurrency();
    int bands = static_cast<int>(std::clamp(hw / 2, 1u, 8u));
    if (height < 64) bands = 1;
    d->impl_->pool = std::make_unique<BandPool>(bands);
    d->surface_ = s;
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
    impl_.reset();
    if (surface_) SDL_FreeSurface(surface_);
}

RenderDevice* RenderDevice::current() { return g_current; }
void RenderDevice::setCurrent(RenderDevice* d) { g_current = d; }

void RenderDevice::refreshSize() {
    if (surface_ || !renderer_) return;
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
    if (impl_->software) {
        impl_->cmds.clear();
        impl_->verts.clear();
        impl_->idx.clear();
        impl_->hasClip = false;
        impl_->clearColor = 0xff000000u | (uint32_t(c.r8()) << 16) | (uint32_t(c.g8()) << 8) | c.b8();
        impl_->pending = true;
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r8(), c.g8(), c.b8(), 255);
    SDL_RenderClear(renderer_);
}

void RenderDevice::rasterizeFrame() {
    if (!impl_->software || !impl_->pending) return;
    impl_->pending = false;
    auto* fb = static_cast<uint32_t*>(surface_->pixels);
    int pitch = surface_->pitch / 4;
    int bands = impl_->pool->bands();
    const auto& cmds = impl_->cmds;
    const auto& verts = impl_->verts;
    const auto& idx = impl_->idx;
    uint32_t clear = impl_->clearColor;
    int W = width_, H = height_;
    // More strips than threads, handed out as threads come free, so a busy strip (the HUD)
    // does not hold everyone up.
    int strips = bands == 1 ? 1 : bands * 6;
    std::atomic<int> next{0};
    std::function<void(int)> job = [&](int) {
      for (int band = next++; band < strips; band = next++) {
        int y0 = H * band / strips, y1 = H * (band + 1) / strips;
        for (int y = y0; y < y1; ++y) std::fill_n(fb + static_cast<size_t>(y) * pitch, W, clear);
        for (const Cmd& c : cmds) {
            if (c.maxY < y0 - 1 || c.minY > y1 + 1) continue;
            int cx0 = 0, cx1 = W, cy0 = y0, cy1 = y1;
            if (c.hasClip) {
                cx0 = std::max(0, c.clip.x), cx1 = std::min(W, c.clip.x + c.clip.w);
                cy0 = std::max(y0, c.clip.y), cy1 = std::min(y1, c.clip.y + c.clip.h);
                if (cx0 >= cx1 || cy0 >= cy1) continue;
            }
            for (int i = 0; i + 2 < c.idxCount; i += 3) {
                const int* t = &idx[static_cast<size_t>(c.firstIdx + i)];
                rasterTriangle(fb, pitch, cx0, cx1, cy0, cy1, verts[t[0]], verts[t[1]], verts[t[2]], *c.tex);
            }
        }
      }
    };
    impl_->pool->run(job);
}

void RenderDevice::endFrame() {
    flush();
    if (impl_->software) {
        rasterizeFrame();
    } else {
        SDL_RenderFlush(renderer_);
    }
    // Drop text nobody drew for a few seconds so changing counters do not pile up.
    if (impl_->frame % 60 == 0) {
        for (auto it = impl_->texts.begin(); it != impl_->texts.end();) {
            if (impl_->frame - it->second->lastFrame > 180) it = impl_->texts.erase(it);
            else ++it;
        }
    }
}

Color RenderDevice::readPixel(int x, int y) const {
    const_cast<RenderDevice*>(this)->rasterizeFrame();
    int ry = height_ - 1 - y;
    if (x < 0 || x >= width_ || ry < 0 || ry >= height_) return Color::clear();
    uint32_t px = 0;
    if (surface_) {
        std::memcpy(&px, static_cast<uint8_t*>(surface_->pixels) + ry * surface_->pitch + x * 4, 4);
    } else {
        SDL_RenderFlush(renderer_);
        SDL_Rect r{x, ry, 1, 1};
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::clear();
    }
    return Color::rgba8((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff, 255);
}

bool RenderDevice::savePng(const std::string& path) const {
    const_cast<RenderDevice*>(this)->rasterizeFrame();
    SDL_Surface* shot = surface_;
    bool made = false;
    if (!shot) {
        SDL_RenderFlush(renderer_);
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

RenderDevice::Tex* RenderDevice::spriteTex(int id) {
    if (id < 0) {
        if (!impl_->white) {
            auto t = std::make_unique<Tex>();
            t->w = t->h = 4;
            t->opaque = t->solid = true;
            std::vector<uint32_t> px(16, 0xffffffffu);
            if (impl_->software) {
                t->pm = px;
            } else {
                t->sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
                if (t->sdl) {
                    SDL_UpdateTexture(t->sdl, nullptr, px.data(), 16);
                    SDL_SetTextureBlendMode(t->sdl, SDL_BLENDMODE_BLEND);
                }
            }
            impl_->white = std::move(t);
        }
        return impl_->white.get();
    }
    const SpriteData* d = Sprites::get(id);
    if (!d || d->width <= 0) return nullptr;
    if (static_cast<size_t>(id) >= impl_->sprites.size()) impl_->sprites.resize(id + 1);
    auto& st = impl_->sprites[id];
    if (st && st->revision != Sprites::revision()) st.reset();
    if (!st) {
        auto t = std::make_unique<Tex>();
        t->w = d->width;
        t->h = d->height;
        t->opaque = d->opaque;
        t->revision = Sprites::revision();
        if (impl_->software) {
            t->pm = premultiply(d->pixels.data(), d->pixels.size());
            if (!t->opaque) t->measureRows();
        } else {
            t->sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, d->width, d->height);
            if (!t->sdl) {
                Log::error("Cannot upload sprite {}: {}", d->name, SDL_GetError());
                return nullptr;
            }
            SDL_UpdateTexture(t->sdl, nullptr, d->pixels.data(), d->width * 4);
            SDL_SetTextureBlendMode(t->sdl, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t->sdl, SDL_ScaleModeLinear);
        }
        st = std::move(t);
    }
    return st.get();
}

void RenderDevice::addTriangles(int spriteId, const Vertex* v, int vcount, const int* idx, int icount) {
    Tex* tex = spriteTex(spriteId);
    if (!tex) return;
    addTexturedTriangles(tex, v, vcount, idx, icount);
}

void RenderDevice::addTexturedTriangles(Tex* tex, const Vertex* v, int vcount, const int* idx, int icount) {
    if (!tex || vcount <= 0 || icount <= 0) return;
    Impl& m = *impl_;
    primitives_ += icount / 3;
    int base = static_cast<int>(m.verts.size());
    size_t old = m.verts.size();
    if (m.software) {
        if (m.cmds.empty() || m.cmds.back().tex != tex || m.cmds.back().hasClip != m.hasClip ||
            (m.hasClip && std::memcmp(&m.cmds.back().clip, &m.clip, sizeof(SDL_Rect)) != 0)) {
            m.cmds.push_back({tex, static_cast<int>(m.idx.size()), 0, m.hasClip, m.clip, 1e30f, -1e30f});
            ++drawCalls_;
        }
        Cmd& cmd = m.cmds.back();
        cmd.idxCount += icount;
        for (int i = 0; i < vcount; ++i) {
            cmd.minY = std::min(cmd.minY, v[i].y);
            cmd.maxY = std::max(cmd.maxY, v[i].y);
        }
    } else {
        bool opaque = tex->opaque;
        for (int i = 0; i < vcount && opaque; ++i) opaque = (v[i].rgba >> 24) == 0xff;
        if (tex != m.batchTex || opaque != m.batchOpaque) {
            flush();
            base = 0;
            old = 0;
        }
        m.batchTex = tex;
        m.batchOpaque = opaque;
    }
    m.verts.resize(old + vcount);
    std::memcpy(m.verts.data() + old, v, sizeof(SDL_Vertex) * vcount);
    for (int i = 0; i < icount; ++i) m.idx.push_back(base + idx[i]);
}

void RenderDevice::flush() {
    Impl& m = *impl_;
    if (m.software || m.idx.empty()) return;
    SDL_Texture* t = m.batchTex ? m.batchTex->sdl : nullptr;
    if (t) SDL_SetTextureBlendMode(t, m.batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, t, m.verts.data(), static_cast<int>(m.verts.size()), m.idx.data(), static_cast<int>(m.idx.size()));
    if (t && m.batchOpaque) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    m.verts.clear();
    m.idx.clear();
}

void RenderDevice::setClip(const Rect* r) {
    flush();
    Impl& m = *impl_;
    if (!r) {
        m.hasClip = false;
        if (!m.software) SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               std::max(0, static_cast<int>(std::ceil(r->x + r->width)) - static_cast<int>(std::floor(r->x))),
               std::max(0, static_cast<int>(std::ceil(r->y + r->height)) - static_cast<int>(std::floor(r->y)))};
    // An empty clip would mean "no clip" to SDL; clip to a pixel off screen instead.
    if (c.w == 0 || c.h == 0) c = {-10, -10, 1, 1};
    m.hasClip = true;
    m.clip = c;
    if (!m.software) SDL_RenderSetClipRect(renderer_, &c);
}

RenderDevice::Tex* RenderDevice::textTexture(const std::string& text, int px, bool bold, int outlinePx, int& w, int& h) {
    w = h = 0;
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 12);
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    key += std::to_string(outlinePx);
    key += ':';
    key += text;
    auto it = impl_->texts.find(key);
    if (it != impl_->texts.end()) {
        it->second->lastFrame = impl_->frame;
        w = it->second->w;
        h = it->second->h;
        return it->second->w > 0 ? it->second.get() : nullptr;
    }
    auto t = std::make_unique<Tex>();
    t->lastFrame = impl_->frame;
    Tex* out = t.get();
    impl_->texts[key] = std::move(t);
    TTF_Font* f = fontCache().font(px, bold, outlinePx);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::warning("Cannot draw text '{}': {}", text, TTF_GetError());
        return nullptr;
    }
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        out->w = argb->w;
        out->h = argb->h;
        if (impl_->software) {
            std::vector<uint32_t> straight(static_cast<size_t>(argb->w) * argb->h);
            for (int y = 0; y < argb->h; ++y)
                std::memcpy(straight.data() + static_cast<size_t>(y) * argb->w, static_cast<uint8_t*>(argb->pixels) + y * argb->pitch, argb->w * 4);
            out->pm = premultiply(straight.data(), straight.size());
            out->measureRows();
        } else {
            out->sdl = SDL_CreateTextureFromSurface(renderer_, argb);
            if (out->sdl) {
                SDL_SetTextureBlendMode(out->sdl, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(out->sdl, SDL_ScaleModeLinear);
            }
        }
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
    w = out->w;
    h = out->h;
    return w > 0 ? out : nullptr;
}

int RenderDevice::textAdvance(const std::string& text, int px, bool bold) {
    if (text.empty()) return 0;
    std::string key = std::to_string(px) + (bold ? 'b' : 'r') + text;
    auto& cache = fontCache();
    if (cache.advances.size() > 8192) cache.advances.clear();
    auto it = cache.advances.find(key);
    if (it != cache.advances.end()) return it->second;
    TTF_Font* f = cache.font(px, bold);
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
