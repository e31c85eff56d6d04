#pragma once
#include <vector>

namespace game::content {

// Puts the game's sounds and music into the sound bank, with the older resource names the
// gameplay code loads ("shoot", "behit", ...) as aliases. Safe to call again.
void installSounds();

// The background loops; longer recipes, kept in their own file.
std::vector<float> musicMenu();
std::vector<float> musicBattle();

} // namespace game::content
