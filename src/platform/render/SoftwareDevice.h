#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/BandPool.h"
#include "platform/render/Rasteriser.h"
#include "platform/render/RenderDevice.h"

namespace game {

// Our own rasteriser: draws the list into a frame in memory, in tiles on a few threads.
// draw() takes a copy of the list (drawTaking() its storage) and returns at once: the frame is
// drawn on the device's own threads while the game goes on with the next one, the way a GPU
// works through its queue. Everything that reads the frame or changes what it is drawn from
// (pixels, serial, textures, size) waits for it first.
class SoftwareDevice final : public RenderDevice {
public:
    // Frames one thread draws in under aloneMs are drawn alone, bigger ones on every thread.
    // Offscreen frames are read soon (tests, screenshots, headless matches): one thread only
    // for tiny ones. A window keeps its cores free for light frames, but not at the price of a
    // frame much slower than the offscreen one.
    // threads: raster threads, 0 for as many as suit the machine (at most four).
    SoftwareDevice(int width, int height, double aloneMs = 3, int threads = 0);
    ~SoftwareDevice() override;
    // A window without a GPU shows this frame; it is resized with the window.
    void resize(int width, int height);
    const uint32_t* pixels() const {
        finish();
        return frame_.data();
    }
    // Counts the frames that came out different from the one before.
    uint64_t frameSerial() const {
        finish();
        return serial_;
    }
    // Waits until the frame last handed to draw() is in memory.
    void finish() const;
    int threads() const { return pool_->threads(); }
    // Every tile drawn every frame, kept or not: for measuring what a whole frame costs.
    void setRedrawEverything(bool on) { redrawEverything_ = on; }
    // How long the device's threads took over the last frame they drew, ms.
    double lastDrawMs() const {
        finish();
        return lastDrawMs_;
    }

    void setTexture(int id, int w, int h, const uint32_t* px) override;
    void setTextureRows(int id, int w, int h, const uint32_t* px, int rowsInUse) override;
    void updateTexture(int id, int x, int y, int w, int h, const uint32_t* px, int pitch) override;
    void draw(const CommandList& list) override;
    void drawTaking(CommandList& list) override;
    Color readPixel(int x, int y) const override;
    bool readFrame(std::vector<uint32_t>& out) const override;

private:
    void drawNow(const CommandList& list);
    void frameLoop();
    CommandList queued_; // the frame's own copy of the list it draws
    mutable std::mutex frameM_;
    mutable std::condition_variable frameCv_;
    bool hasQueued_ = false, drawing_ = false, quit_ = false;
    std::thread frameThread_;
    std::vector<uint32_t> frame_;
    std::vector<RasterTexture> textures_;
    std::unique_ptr<BandPool> pool_;
    bool redrawEverything_ = false;
    double lastDrawMs_ = 0;
    // The frame is drawn in tiles; a tile whose triangles are the same as last frame's (same
    // places, pictures, tints, clips, order) keeps its pixels, so a still screen costs nothing.
    // Wide tiles: every tile a triangle crosses costs it a set-up per row, and a busy frame
    // came out quickest at 128 x 32 (against 32 x 32 and 64 x 64).
    static constexpr int kTileW = 128, kTileH = 32;
    struct Binned {
        int tri;       // into tris_, boxes_ and prepared_
        uint64_t hash; // the tile's running hash up to and with this triangle
    };
    struct TriRef {
        int cmd, idx;
    };
    struct Box {
        int tx0, tx1, ty0, ty1; // tiles it touches (ty0 > ty1: none)
        int cx0, cy0, cx1, cy1; // its command's clip, on the frame
        uint64_t hash;           // its places, pictures, tints and clip
    };
    std::vector<TriRef> tris_;
    std::vector<RasterTriangle> prepared_;
    std::vector<Box> boxes_;
    std::unique_ptr<std::atomic<uint8_t>[]> ready_; // per triangle: not set up, being set up, set up, draws nothing
    void boxOf(const CommandList& list, int k);
    const RasterTriangle* preparedOf(const CommandList& list, int k);
    std::vector<std::vector<Binned>> bins_, lastBins_;
    // A changed tile mostly changes on top of a still backdrop: each tile keeps a copy of its
    // pixels after the first `keep` triangles that stayed the same for two frames, and starts
    // from that copy while those triangles (by their running hash) still lead the tile.
    struct Kept {
        int count = 0;      // 0: nothing kept
        uint64_t hash = 0;  // the running hash after those triangles
    };
    std::vector<Kept> kept_;
    ClearPixels keptPx_; // the kept tiles, laid out like the frame
    std::vector<uint64_t> hashes_, lastHashes_;
    std::vector<int> dirty_;
    std::vector<float> tileNs_; // what each tile took when last drawn
    std::vector<std::vector<ClipRect>> touched_; // per texture: texel rects changed since the last frame
    void touch(int id, ClipRect r);
    bool texturesChanged_ = true; // a resize: every tile is drawn
    double aloneMs_;
    double tileMs_ = 0.05; // what one thread spends on a tile, measured
    uint64_t serial_ = 0;
};

} // namespace game
