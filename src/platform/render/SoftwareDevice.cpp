#include "platform/render/SoftwareDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game {

std::unique_ptr<RenderDevice> RenderDevice::createOffscreen(int width, int height) {
    return std::make_unique<SoftwareDevice>(width, height, 1.0);
}

SoftwareDevice::SoftwareDevice(int width, int height, double aloneMs, int threads) : aloneMs_(aloneMs) {
    resize(width, height);
    // Half the cores, at most four: past four the same frame costs half as much processor
    // time again in wake-ups and cold caches, and the frame is not much sooner.
    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    if (threads <= 0) threads = std::clamp(hw / 2, 1, 4);
    if (height_ < 64) threads = 1;
    pool_ = std::make_unique<BandPool>(threads);
    frameThread_ = std::thread([this] { frameLoop(); });
}

SoftwareDevice::~SoftwareDevice() {
    {
        std::lock_guard<std::mutex> l(frameM_);
        quit_ = true;
    }
    frameCv_.notify_all();
    frameThread_.join();
}

void SoftwareDevice::frameLoop() {
    std::unique_lock<std::mutex> l(frameM_);
    while (true) {
        frameCv_.wait(l, [&] { return quit_ || hasQueued_; });
        if (!hasQueued_) return; // quitting with nothing left to draw
        hasQueued_ = false;
        drawing_ = true;
        l.unlock();
        const auto t0 = std::chrono::steady_clock::now();
        try {
            drawNow(queued_);
        } catch (...) {
            // Out of memory, say: this frame is lost, the device goes on with the next.
            texturesChanged_ = true;
        }
        l.lock();
        lastDrawMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        drawing_ = false;
        frameCv_.notify_all();
    }
}

void SoftwareDevice::finish() const {
    std::unique_lock<std::mutex> l(frameM_);
    frameCv_.wait(l, [&] { return !hasQueued_ && !drawing_; });
}

void SoftwareDevice::draw(const CommandList& list) {
    finish();
    queued_.clear = list.clear;
    queued_.verts.assign(list.verts.begin(), list.verts.end());
    queued_.idx.assign(list.idx.begin(), list.idx.end());
    queued_.cmds.assign(list.cmds.begin(), list.cmds.end());
    {
        std::lock_guard<std::mutex> l(frameM_);
        hasQueued_ = true;
    }
    frameCv_.notify_all();
}

void SoftwareDevice::drawTaking(CommandList& list) {
    finish();
    std::swap(queued_, list);
    {
        std::lock_guard<std::mutex> l(frameM_);
        hasQueued_ = true;
    }
    frameCv_.notify_all();
}

void SoftwareDevice::resize(int width, int height) {
    finish();
    width_ = std::clamp(width, 1, 16384);
    height_ = std::clamp(height, 1, 16384);
    frame_.assign(static_cast<size_t>(width_) * height_, 0xff000000u);
    texturesChanged_ = true;
}

namespace {
inline uint64_t mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }
inline uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
} // namespace

void SoftwareDevice::setTexture(int id, int w, int h, const uint32_t* px) { setTextureRows(id, w, h, px, h); }

void SoftwareDevice::setTextureRows(int id, int w, int h, const uint32_t* px, int rowsInUse) {
    if (id < 0 || w <= 0 || h <= 0) return;
    finish();
    if (id >= static_cast<int>(textures_.size())) textures_.resize(id + 1);
    RasterTexture& t = textures_[id];
    t.w = w;
    t.h = h;
    t.px.reset(static_cast<size_t>(w) * h);
    std::memcpy(t.px.data(), px, sizeof(uint32_t) * static_cast<size_t>(w) * std::clamp(rowsInUse, 0, h));
    touch(id, {0, 0, w, h});
}

void SoftwareDevice::touch(int id, ClipRect r) {
    if (id >= static_cast<int>(touched_.size())) touched_.resize(id + 1);
    touched_[id].push_back(r);
}

void SoftwareDevice::updateTexture(int id, int x, int y, int w, int h, const uint32_t* px, int pitch) {
    finish();
    if (id < 0 || id >= static_cast<int>(textures_.size())) return;
    RasterTexture& t = textures_[id];
    touch(id, {x, y, w, h});
    int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(t.w, x + w), y1 = std::min(t.h, y + h);
    for (int r = y0; r < y1; ++r)
        std::memcpy(t.px.data() + static_cast<size_t>(r) * t.w + x0, px + static_cast<size_t>(r - y) * pitch + (x0 - x),
                    sizeof(uint32_t) * static_cast<size_t>(std::max(0, x1 - x0)));
}

void SoftwareDevice::drawNow(const CommandList& list) {
    const int W = width_, H = height_;
    const int tx = (W + kTileW - 1) / kTileW, ty = (H + kTileH - 1) / kTileH, nt = tx * ty;
    bins_.resize(nt);
    const uint64_t seed = mix(0xcbf29ce484222325ull, list.clear);
    hashes_.resize(nt);
    if (texturesChanged_ || kept_.size() != static_cast<size_t>(nt)) {
        kept_.assign(nt, Kept{});
        keptPx_.reset(frame_.size());
        lastBins_.assign(nt, {});
    }
    // The triangles in order. Each is set up once, for every tile it lands in, by the first
    // thread that draws it: those only in unchanged tiles never are.
    tris_.clear();
    for (int ci = 0; ci < static_cast<int>(list.cmds.size()); ++ci) {
        const DrawCmd& c = list.cmds[ci];
        if (c.texture < 0 || c.texture >= static_cast<int>(textures_.size()) || textures_[c.texture].w <= 0) continue;
        for (int i = 0; i + 2 < c.idxCount; i += 3) tris_.push_back({ci, c.firstIdx + i});
    }
    const int nTris = static_cast<int>(tris_.size());
    if (prepared_.size() < tris_.size()) {
        prepared_.resize(tris_.size()), boxes_.resize(tris_.size());
        ready_.reset(new std::atomic<uint8_t>[tris_.size()]);
    }
    // Small lists are not worth waking the pool for.
    const bool wide = pool_->threads() > 1 && nTris >= 512;
    // Every triangle's box and hash, a run of triangles per thread; then every triangle is
    // binned into the tiles its box (cut by its clip) touches, hashing as we go: a tile row
    // at a time, so rows bin side by side.
    constexpr int kBoxRun = 256;
    const int boxRuns = (nTris + kBoxRun - 1) / kBoxRun;
    std::atomic<int> nextRun{0}, runsDone{0}, next{0};
    std::function<void(int)> bin = [&](int) {
        int done = 0;
        for (int r = nextRun++; r < boxRuns; r = nextRun++, ++done)
            for (int k = r * kBoxRun, e = std::min(nTris, k + kBoxRun); k < e; ++k) {
                boxOf(list, k);
                ready_[k].store(0, std::memory_order_relaxed);
            }
        // Only threads at work took runs, so the wait is for them alone; on a busy machine
        // one of them may have lost its core, so give ours up rather than spin.
        if (done) runsDone.fetch_add(done, std::memory_order_acq_rel);
        for (int spins = 0; runsDone.load(std::memory_order_acquire) < boxRuns; ++spins) {
            if (spins < 64) {
#if defined(__SSE2__)
                _mm_pause();
#endif
            } else {
                std::this_thread::yield();
            }
        }
        for (int by = next++; by < ty; by = next++) {
            for (int bx = 0; bx < tx; ++bx) {
                bins_[by * tx + bx].clear();
                hashes_[by * tx + bx] = seed;
            }
            for (int k = 0; k < nTris; ++k) {
                const Box& b = boxes_[k];
                if (by < b.ty0 || by > b.ty1) continue;
                for (int bx = b.tx0; bx <= b.tx1; ++bx) {
                    int t = by * tx + bx;
                    hashes_[t] = mix(hashes_[t], b.hash);
                    bins_[t].push_back({k, hashes_[t]});
                }
            }
        }
    };
    if (wide) pool_->run(bin);
    else bin(0);
    dirty_.clear();
    bool all = texturesChanged_ || redrawEverything_ || lastHashes_.size() != hashes_.size();
    for (int k = 0; k < nt; ++k)
        if (all || hashes_[k] != lastHashes_[k]) dirty_.push_back(k);
    texturesChanged_ = false;
    for (auto& t : touched_) t.clear();
    lastHashes_.swap(hashes_);
    if (dirty_.empty()) {
        lastBins_.swap(bins_);
        return;
    }
    ++serial_;
    // The dearest tiles first (by what each cost when last drawn), so no thread is left with a
    // big one at the end while the others wait.
    tileNs_.resize(nt);
    std::sort(dirty_.begin(), dirty_.end(), [&](int a, int b) { return tileNs_[a] > tileNs_[b]; });
    uint32_t* fb = frame_.data();
    next = 0;
    std::atomic<int64_t> busyNs{0};
    std::function<void(int)> job = [&](int) {
        auto t0 = std::chrono::steady_clock::now();
        auto tileStart = t0;
        for (int n = next++; n < static_cast<int>(dirty_.size()); n = next++) {
            int k = dirty_[n];
            int x0 = (k % tx) * kTileW, y0 = (k / tx) * kTileH;
            int x1 = std::min(W, x0 + kTileW), y1 = std::min(H, y0 + kTileH);
            const std::vector<Binned>& bins = bins_[k];
            const std::vector<Binned>& before = lastBins_[k];
            // How many leading triangles are the same as last frame's.
            size_t same = 0;
            while (same < bins.size() && same < before.size() && bins[same].hash == before[same].hash) ++same;
            Kept& kp = kept_[k];
            size_t from = 0;
            if (!redrawEverything_ && kp.count > 0 && static_cast<size_t>(kp.count) <= bins.size() && bins[kp.count - 1].hash == kp.hash) {
                from = static_cast<size_t>(kp.count);
                for (int y = y0; y < y1; ++y)
                    std::memcpy(fb + static_cast<size_t>(y) * W + x0, keptPx_.data() + static_cast<size_t>(y) * W + x0,
                                sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
            } else {
                kp.count = 0;
                for (int y = y0; y < y1; ++y) std::fill(fb + static_cast<size_t>(y) * W + x0, fb + static_cast<size_t>(y) * W + x1, list.clear | 0xff000000u);
            }
            // Keep a longer still prefix when there is one (not the whole tile: that one is
            // unchanged only when nothing above it moves, and then the tile is not drawn).
            const size_t keepAt = !redrawEverything_ && same > from && same < bins.size() ? same : 0;
            for (size_t bi = from; bi < bins.size(); ++bi) {
                if (bi == keepAt && keepAt) {
                    for (int y = y0; y < y1; ++y)
                        std::memcpy(keptPx_.data() + static_cast<size_t>(y) * W + x0, fb + static_cast<size_t>(y) * W + x0,
                                    sizeof(uint32_t) * static_cast<size_t>(x1 - x0));
                    kp.count = static_cast<int>(keepAt);
                    kp.hash = bins[keepAt - 1].hash;
                }
                const RasterTriangle* p = preparedOf(list, bins[bi].tri);
                if (!p) continue;
                const Box& b = boxes_[static_cast<size_t>(bins[bi].tri)];
                rasteriseTriangle(fb, W, std::max(x0, b.cx0), std::min(x1, b.cx1), std::max(y0, b.cy0), std::min(y1, b.cy1), *p);
            }
            auto tileEnd = std::chrono::steady_clock::now();
            tileNs_[k] = static_cast<float>(std::chrono::duration_cast<std::chrono::nanoseconds>(tileEnd - tileStart).count());
            tileStart = tileEnd;
        }
        busyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    };
    // More threads on a small frame mostly add wake-ups and cold caches.
    double predicted = tileMs_ * static_cast<double>(dirty_.size());
    if (predicted < aloneMs_ || pool_->threads() == 1) job(0);
    else pool_->run(job);
    lastBins_.swap(bins_);
    // What the tiles cost one thread, summed over the threads that drew them.
    tileMs_ = tileMs_ * 0.8 + 0.2 * (static_cast<double>(busyNs.load()) * 1e-6) / static_cast<double>(dirty_.size());
}

void SoftwareDevice::boxOf(const CommandList& list, int k) {
    const int W = width_, H = height_;
    Box& box = boxes_[k];
    box.ty0 = 1, box.ty1 = 0; // nothing to bin unless it draws
    const DrawCmd& c = list.cmds[tris_[k].cmd];
    Box& pr = box;
    pr.cx0 = 0, pr.cy0 = 0, pr.cx1 = W, pr.cy1 = H;
    if (c.hasClip) {
        pr.cx0 = std::max(0, c.clip.x), pr.cy0 = std::max(0, c.clip.y);
        pr.cx1 = std::min(W, c.clip.x + c.clip.w), pr.cy1 = std::min(H, c.clip.y + c.clip.h);
    }
    if (pr.cx0 >= pr.cx1 || pr.cy0 >= pr.cy1) return;
    uint64_t h = mix(mix(static_cast<uint64_t>(c.texture), static_cast<uint64_t>(pr.cx0) << 32 | static_cast<uint32_t>(pr.cy0)),
                     static_cast<uint64_t>(pr.cx1) << 32 | static_cast<uint32_t>(pr.cy1));
    const int* t = &list.idx[static_cast<size_t>(tris_[k].idx)];
    const Vertex* v[3] = {&list.verts[t[0]], &list.verts[t[1]], &list.verts[t[2]]};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool sane = true;
    for (const Vertex* p : v) {
        // Objects thrown to infinity (or NaN) by game code draw nothing.
        sane = sane && std::abs(p->x) < 1e6f && std::abs(p->y) < 1e6f;
        minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
        minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
        // Three products side by side rather than one long chain of them.
        uint64_t a = (static_cast<uint64_t>(bits(p->x)) | static_cast<uint64_t>(bits(p->y)) << 32) * 0x9e3779b97f4a7c15ull;
        uint64_t b = (static_cast<uint64_t>(p->rgba) | static_cast<uint64_t>(bits(p->u)) << 32) * 0xc2b2ae3d27d4eb4full;
        uint64_t d = (static_cast<uint64_t>(bits(p->v)) + 0x165667b19e3779f9ull) * 0xd6e8feb86659fd93ull;
        h = mix(h, (a ^ (a >> 29)) + (b ^ (b >> 31)) + (d ^ (d >> 27)));
    }
    if (!sane) return;
    // Texels under the triangle that changed since last frame redraw its tiles.
    if (c.texture < static_cast<int>(touched_.size()) && !touched_[c.texture].empty()) {
        const RasterTexture& tex = textures_[c.texture];
        float u0 = std::min({v[0]->u, v[1]->u, v[2]->u}) * tex.w - 1, u1 = std::max({v[0]->u, v[1]->u, v[2]->u}) * tex.w + 1;
        float w0 = std::min({v[0]->v, v[1]->v, v[2]->v}) * tex.h - 1, w1 = std::max({v[0]->v, v[1]->v, v[2]->v}) * tex.h + 1;
        for (const ClipRect& r : touched_[c.texture])
            if (u1 >= r.x && u0 <= r.x + r.w && w1 >= r.y && w0 <= r.y + r.h) {
                h = mix(h, serial_ + 1);
                break;
            }
    }
    auto floorOf = [](float f) { int i = static_cast<int>(f); return i - (static_cast<float>(i) > f); };
    auto ceilOf = [](float f) { int i = static_cast<int>(f); return i + (static_cast<float>(i) < f); };
    int x0 = std::max(pr.cx0, floorOf(minX) - 1), x1 = std::min(pr.cx1, ceilOf(maxX) + 1);
    int y0 = std::max(pr.cy0, floorOf(minY) - 1), y1 = std::min(pr.cy1, ceilOf(maxY) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    box.tx0 = x0 / kTileW, box.tx1 = (x1 - 1) / kTileW, box.ty0 = y0 / kTileH, box.ty1 = (y1 - 1) / kTileH;
    box.hash = h;
}

// The first thread to draw a triangle sets it up. One that needs it meanwhile sets up its own
// copy rather than wait: the other thread may have been put to sleep by a busy machine.
const RasterTriangle* SoftwareDevice::preparedOf(const CommandList& list, int k) {
    enum : uint8_t { kNew, kBusy, kReady, kNothing };
    std::atomic<uint8_t>& st = ready_[k];
    uint8_t s = st.load(std::memory_order_acquire);
    if (s == kReady) return &prepared_[k];
    if (s == kNothing) return nullptr;
    const int* t = &list.idx[static_cast<size_t>(tris_[k].idx)];
    const RasterTexture& tex = textures_[list.cmds[tris_[k].cmd].texture];
    if (s == kNew && st.compare_exchange_strong(s, kBusy, std::memory_order_acq_rel)) {
        bool ok = prepareTriangle(list.verts[t[0]], list.verts[t[1]], list.verts[t[2]], tex, prepared_[k]);
        st.store(ok ? kReady : kNothing, std::memory_order_release);
        return ok ? &prepared_[k] : nullptr;
    }
    if (s == kReady) return &prepared_[k];
    if (s == kNothing) return nullptr;
    static thread_local RasterTriangle own;
    return prepareTriangle(list.verts[t[0]], list.verts[t[1]], list.verts[t[2]], tex, own) ? &own : nullptr;
}

Color SoftwareDevice::readPixel(int x, int y) const {
    finish();
    int ry = height_ - 1 - y;
    if (x < 0 || x >= width_ || ry < 0 || ry >= height_) return Color::clear();
    uint32_t px = frame_[static_cast<size_t>(ry) * width_ + x];
    return Color::rgba8((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff, 255);
}

bool SoftwareDevice::readFrame(std::vector<uint32_t>& out) const {
    finish();
    out = frame_;
    return true;
}

} // namespace game
