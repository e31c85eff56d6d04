/*
 * Provides the two backends that run without a window: one renders into an offscreen device, the
 * other only reports a screen size. The drawing one needs open() first to create the device, then
 * engineStarted() to attach it to the render server. Neither delivers events or paces frames, so
 * the caller decides when a run ends.
 */
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"
#include "platform/runtime/Backend.h"

namespace game {

namespace {

// Draws every frame with our rasteriser into memory; the last one can be saved.
class HeadlessBackend final : public Backend {
public:
    // Each side falls back on its own: 0 by 600 becomes 1280 by 600.
    HeadlessBackend(int w, int h) : w_(w > 0 ? w : 1280), h_(h > 0 ? h : 720) {}
    ~HeadlessBackend() override { close(); }
    bool open() override {
        device_ = RenderDevice::createOffscreen(w_, h_);
        return true;
    }
    void engineStarted() override {
        Screen::set(w_, h_, 160);
        RenderServer::attach(device_.get());
    }
    bool pumpEvents(Input&) override { return true; }
    void present() override {}
    void close() override {
        // Detach comes before the reset, while the pointer still names a live device. The
        // destructor calls close() again, then with device_ already empty.
        RenderServer::detach(device_.get());
        device_.reset();
    }
    bool headless() const override { return true; }
    bool screenshot(const std::string& path) override { return device_ && device_->savePng(path); }

private:
    int w_, h_;
    std::unique_ptr<RenderDevice> device_;
};

// No drawing at all, for runs that only need the simulation.
class NullBackend final : public Backend {
public:
    NullBackend(int w, int h) : w_(w > 0 ? w : 1280), h_(h > 0 ? h : 720) {}
    bool open() override { return true; }
    void engineStarted() override { Screen::set(w_, h_, 160); }
    bool pumpEvents(Input&) override { return true; }
    void present() override {}
    bool headless() const override { return true; }

private:
    int w_, h_;
};

} // namespace

std::unique_ptr<Backend> makeHeadlessBackend(int w, int h) { return std::make_unique<HeadlessBackend>(w, h); }
std::unique_ptr<Backend> makeNullBackend(int w, int h) { return std::make_unique<NullBackend>(w, h); }

} // namespace game
