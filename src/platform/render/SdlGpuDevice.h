#pragma once
#include <vector>

#include "platform/render/RenderDevice.h"

struct SDL_Texture;

namespace game {

// The list drawn by an SDL renderer (a GPU through OpenGL, or anything SDL offers that takes
// premultiplied blending): one SDL_RenderGeometry per command.
class SdlGpuDevice final : public RenderDevice {
public:
    explicit SdlGpuDevice(SDL_Renderer* r);
    ~SdlGpuDevice() override;
    bool ok() const { return ok_; }

    bool refreshSize() override;
    void setTexture(int id, int w, int h, const uint32_t* px) override;
    void updateTexture(int id, int x, int y, int w, int h, const uint32_t* px, int pitch) override;
    void draw(const CommandList& list) override;
    Color readPixel(int x, int y) const override;
    bool readFrame(std::vector<uint32_t>& out) const override;

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
    std::vector<std::pair<int, int>> sizes_;
    bool ok_ = true;
};

} // namespace game
