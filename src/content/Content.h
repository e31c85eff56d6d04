#pragma once
#include <string>
#include <vector>

namespace game {
class Engine;
struct RunOptions;
} // namespace game

namespace game::content {

// Names the physics layers, registers every scene in build order and the templates by
// resource name.
void install(Engine& engine, const RunOptions& opts);
// The scenes install registers, in build order (for --help and checking --scene early).
std::vector<std::string> sceneNames();

} // namespace game::content
