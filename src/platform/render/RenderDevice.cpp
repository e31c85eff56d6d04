#include "platform/render/RenderDevice.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.h"

namespace game {

bool RenderDevice::savePng(const std::string& path) const {
    std::vector<uint32_t> px;
    if (!readFrame(px)) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::error("Cannot write {}: {}", path, SDL_GetError());
        return false;
    }
    // PNGs are written opaque: the frame has no meaningful alpha.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    int rc = rgb ? IMG_SavePNG(rgb, path.c_str()) : -1;
    if (rc != 0) Log::error("Cannot write {}: {}", path, SDL_GetError());
    // The encoder does not always see a failed write (a full disk): the file must hold a picture.
    std::error_code ec;
    if (rc == 0 && (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec)) {
        Log::error("Cannot write {}: the file is empty after writing (disk full?)", path);
        rc = -1;
    }
    if (rgb) SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
    return rc == 0;
}

} // namespace game
