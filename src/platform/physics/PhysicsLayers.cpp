#include "platform/physics/PhysicsLayers.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

namespace {

// Layer 5 is where canvas objects start; rigs are moved to 8 or 16 by side, their arrows to 9
// or 17, and an arrow that sticks goes to 13 so nothing touches it any more.
const std::array<std::string, PhysicsLayers::Count> kNames = {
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

// The matrix stays symmetric: both rows change together.
void setPair(std::array<uint32_t, PhysicsLayers::Count>& m, int a, int b, bool collide) {
    if (collide) {
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    } else {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    }
}

std::array<uint32_t, PhysicsLayers::Count> buildDefaults() {
    std::array<uint32_t, PhysicsLayers::Count> m{};
    m.fill(0xFFFFFFFFu);
    for (const Rule& r : kIgnored) {
        int a = PhysicsLayers::nameToLayer(r.a);
        if (std::string_view(r.b) == "*") {
            for (int b = 0; b < PhysicsLayers::Count; ++b) setPair(m, a, b, false);
            continue;
        }
        setPair(m, a, PhysicsLayers::nameToLayer(r.b), false);
    }
    return m;
}

void refilterWorld() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* w = e->findSystem<PhysicsWorld>()) w->refilterAll();
}

} // namespace

std::array<uint32_t, PhysicsLayers::Count>& PhysicsLayers::matrix() {
    static std::array<uint32_t, Count> m = buildDefaults();
    return m;
}

int PhysicsLayers::nameToLayer(std::string_view name) {
    for (int i = 0; i < Count; ++i)
        if (kNames[size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::layerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? kNames[size_t(layer)] : none;
}

uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        int l = nameToLayer(n);
        if (l < 0) {
            Log::warning("Unknown physics layer \"{}\" in a layer mask", n);
            continue;
        }
        m |= 1u << l;
    }
    return m;
}

void PhysicsLayers::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Count || b < 0 || b >= Count) {
        Log::warning("ignoreLayerCollision: layer out of range ({}, {})", a, b);
        return;
    }
    setPair(matrix(), a, b, !ignore);
    refilterWorld();
}

void PhysicsLayers::resetToDefaults() {
    matrix() = buildDefaults();
    refilterWorld();
}

} // namespace game
