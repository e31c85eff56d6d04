#pragma once
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace game {

// Image files made from sprites in memory (for serving promotion art in the lab, and tests).
// A PNG of one sprite; empty when SDL cannot write it.
std::string encodePng(const SpriteData& sprite);
// An endlessly looping animated GIF of frames of one size, `delayCs` hundredths of a second each,
// in a fixed 256-colour palette (3 bits red, 3 green, 2 blue): small and plain, no dithering.
std::string encodeGif(const std::vector<SpriteData>& frames, int delayCs);

} // namespace game
