#pragma once

namespace game {
class Engine;
struct RunOptions;
} // namespace game

namespace game::content {

// Names the physics layers, registers every scene in build order and the templates by
// resource name.
void install(Engine& engine, const RunOptions& opts);

} // namespace game::content
