/*
 * Keeps the layer names, the default matrix and the live matrix in function-local statics, each
 * built on first use. ignoreLayerCollision and the default-matrix calls change the live matrix
 * first, then have the physics world refilter. Writing through matrix() directly skips that
 * refilter.
 */
#include "platform/physics/PhysicsLayers.h"

#include "platform/core/EngineStatics.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

namespace {

PhysicsLayers::Names& layerNames() {
    static PhysicsLayers::Names n;
    return n;
}

PhysicsLayers::Matrix& defaults() {
    static PhysicsLayers::Matrix m = PhysicsLayers::allCollide();
    return m;
}

// No refilter here: the engine's world is going with it.
[[maybe_unused]] const bool layersReset = resetWithEngine([] {
    layerNames() = {};
    defaults() = PhysicsLayers::allCollide();
    // Must follow the reset of the defaults, which it copies; otherwise the old matrix would carry
    // over.
    PhysicsLayers::matrix() = defaults();
});

void refilterWorld() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* w = e->findSystem<PhysicsWorld>()) w->refilterAll();
}

} // namespace

PhysicsLayers::Matrix& PhysicsLayers::matrix() {
    static Matrix m = defaults();
    return m;
}

PhysicsLayers::Matrix PhysicsLayers::allCollide() {
    Matrix m;
    m.fill(0xFFFFFFFFu);
    return m;
}

// Turning off (0, 2) clears bit 2 of row 0 and bit 0 of row 2. Both indices must be 0 to 31;
// nothing checks them here.
void PhysicsLayers::setPair(Matrix& m, int a, int b, bool collide) {
    if (collide) {
        m[size_t(a)] |= 1u << b;
        m[size_t(b)] |= 1u << a;
    } else {
        m[size_t(a)] &= ~(1u << b);
        m[size_t(b)] &= ~(1u << a);
    }
}

void PhysicsLayers::setNames(const Names& names) { layerNames() = names; }

int PhysicsLayers::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    // With duplicate names the lowest layer wins.
    for (int i = 0; i < Count; ++i)
        if (layerNames()[size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::layerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? layerNames()[size_t(layer)] : none;
}

uint32_t PhysicsLayers::mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        int l = nameToLayer(n);
        if (l < 0) {
            Log::warning("Unknown physics layer \"{}\" in a layer mask", n);
            continue;
        }
        // Layers 0 and 2 together give 5.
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

// Replaces the live matrix too, dropping earlier ignoreLayerCollision changes.
void PhysicsLayers::setDefaultMatrix(const Matrix& m) {
    defaults() = m;
    resetToDefaults();
}

void PhysicsLayers::resetToDefaults() {
    matrix() = defaults();
    refilterWorld();
}

} // namespace game
