#include "platform/render/SoftwareDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace game {

std::unique_ptr<RenderDevice> RenderDevice::createOffscreen(int width, int height) {
    return std::make_unique<SoftwareDevice>(width, height);
}

SoftwareDevice::SoftwareDevice(int width, int height) {
    resize(width, height);
    // Half the cores, at most eight: a busy 720p frame needs a few ms of one core.
    unsigned hw = std::thread::hardware_concurrency();
    int threads = static_cast<int>(std::clamp(hw / 2, 1u, 8u));
    if (height_ < 64) threads = 1;
    pool_ = std::make_unique<BandPool>(threads);
}

void SoftwareDevice::resize(int width, int height) {
    width_ = std::clamp(width, 1, 16384);
    height_ = std::clamp(height, 1, 16384);
    frame_.assign(static_cast<size_t>(width_) * height_, 0xff000000u);
}

void SoftwareDevice::setTexture(int id, int w, int h, const uint32_t* px) {
    if (id < 0 || w <= 0 || h <= 0) return;
    if (id >= static_cast<int>(textures_.size())) textures_.resize(id + 1);
    RasterTexture& t = textures_[id];
    t.w = w;
    t.h = h;
    t.px.assign(px, px + static_cast<size_t>(w) * h);
}

void SoftwareDevice::updateTexture(int id, int x, int y, int w, int h, const uint32_t* px, int pitch) {
    if (id < 0 || id >= static_cast<int>(textures_.size())) return;
    RasterTexture& t = textures_[id];
    int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(t.w, x + w), y1 = std::min(t.h, y + h);
    for (int r = y0; r < y1; ++r)
        std::memcpy(t.px.data() + static_cast<size_t>(r) * t.w + x0, px + static_cast<size_t>(r - y) * pitch + (x0 - x),
                    sizeof(uint32_t) * static_cast<size_t>(std::max(0, x1 - x0)));
}

void SoftwareDevice::draw(const CommandList& list) {
    uint32_t* fb = frame_.data();
    const int W = width_, H = height_;
    // More strips than threads, handed out as threads come free, so a busy strip (the HUD)
    // does not hold everyone up.
    int strips = pool_->threads() == 1 ? 1 : pool_->threads() * 6;
    std::atomic<int> next{0};
    std::function<void(int)> job = [&](int) {
        for (int s = next++; s < strips; s = next++) {
            int y0 = H * s / strips, y1 = H * (s + 1) / strips;
            std::fill(fb + static_cast<size_t>(y0) * W, fb + static_cast<size_t>(y1) * W, list.clear | 0xff000000u);
            rasteriseRows(fb, W, W, y0, y1, list, textures_);
        }
    };
    pool_->run(job);
}

Color SoftwareDevice::readPixel(int x, int y) const {
    int ry = height_ - 1 - y;
    if (x < 0 || x >= width_ || ry < 0 || ry >= height_) return Color::clear();
    uint32_t px = frame_[static_cast<size_t>(ry) * width_ + x];
    return Color::rgba8((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff, 255);
}

bool SoftwareDevice::readFrame(std::vector<uint32_t>& out) const {
    out = frame_;
    return true;
}

} // namespace game
