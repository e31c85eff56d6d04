#pragma once
#include <vector>

#include "platform/render/Sprite.h"

namespace game::content {

// Every picture of the game by name: characters, items, buttons, icons, backgrounds.
std::vector<SpriteRecipe> gameSpriteRecipes();

} // namespace game::content
