#include "content/GameLayers.h"

#include <string_view>

#include "platform/physics/PhysicsLayers.h"

namespace game::content {

namespace {

// By layer number; util/GameLayers.h says what the fight puts on each.
const PhysicsLayers::Names kNames = {
    "Default",    "TransparentFX", "Ignore Raycast", "Ground",    "Water",     "UI",       "Effect",
    "Pickup",     "StickmanA",     "ArrowA",         "ShieldA",   "Wall",      "Item",     "StuckArrow",
    "Boundary",   "Bomb",          "StickmanB",      "ArrowB",    "ShieldB",   "Platform", "Ragdoll",
    "Debris",     "Trigger",       "Coin",           "Popup",     "Guide",     "Spare26",  "Spare27",
    "Spare28",    "Spare29",       "Spare30",        "Spare31",
};

struct Rule {
    const char* a;
    const char* b;
};

// Pairs that never collide; everything else does. Own arrows pass through their own side,
// arrows never hit arrows, figures of one side pass through each other (a corpse falls past
// the posed rigs of its living friends instead of landing on their heads), and stuck arrows,
// coins and guides stay out of the fight.
const Rule kIgnored[] = {
    {"ArrowA", "StickmanA"}, {"ArrowB", "StickmanB"}, {"ArrowA", "ArrowA"},   {"ArrowB", "ArrowB"},
    {"StickmanA", "StickmanA"}, {"StickmanB", "StickmanB"},
    {"ArrowA", "ArrowB"},    {"ArrowA", "ShieldA"},   {"ArrowB", "ShieldB"},  {"Coin", "StickmanA"},
    {"Coin", "StickmanB"},   {"Coin", "ArrowA"},      {"Coin", "ArrowB"},     {"Coin", "Coin"},
    {"Debris", "Debris"},    {"Effect", "*"},         {"StuckArrow", "*"},    {"Guide", "*"},
    {"Popup", "*"},
    // An arena bomb is the player's to set off: it sinks through the enemies and their gear and
    // rests on the field until an arrow of the player's hits it.
    {"Bomb", "Ground"},      {"Bomb", "StickmanB"},   {"Bomb", "ArrowB"},     {"Bomb", "ShieldB"},
    {"Bomb", "UI"},          {"Bomb", "Bomb"},        {"Bomb", "Ragdoll"},    {"Bomb", "Debris"},
    {"Bomb", "Item"},        {"Bomb", "Coin"},
};

} // namespace

void installLayers() {
    PhysicsLayers::setNames(kNames);
    PhysicsLayers::Matrix m = PhysicsLayers::allCollide();
    for (const Rule& r : kIgnored) {
        int a = PhysicsLayers::nameToLayer(r.a);
        if (std::string_view(r.b) == "*") {
            for (int b = 0; b < PhysicsLayers::Count; ++b) PhysicsLayers::setPair(m, a, b, false);
            continue;
        }
        PhysicsLayers::setPair(m, a, PhysicsLayers::nameToLayer(r.b), false);
    }
    PhysicsLayers::setDefaultMatrix(m);
}

} // namespace game::content
