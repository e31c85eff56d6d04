#pragma once

namespace game::content {

// Names the game's physics layers (util/GameLayers.h has their numbers) and sets which pairs
// collide, as the defaults the engine's physics returns to. Safe to call again.
void installLayers();

} // namespace game::content
