#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace game {

// One named sprite and the code that paints it.
struct SpriteRecipe {
    std::string name;
    std::function<SpriteData()> make;
};

// Every sprite of the game, in one list (SpriteArt.cpp).
const std::vector<SpriteRecipe>& spriteRecipes();

} // namespace game
