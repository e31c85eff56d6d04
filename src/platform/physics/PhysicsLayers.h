#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The 32 physics layers and which of them collide. The engine gives meaning to two: objects
// start on Default, and raycasts leave out IgnoreRaycast unless asked. The game names the
// layers and sets the matrix it starts from; until it does, layers have no names and every pair
// collides. Changes take effect at once (fixtures refilter), and each engine's teardown brings
// that blank state back, so the next engine starts clean.
class PhysicsLayers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    using Names = std::array<std::string, Count>;
    using Matrix = std::array<uint32_t, Count>;

    static void setNames(const Names& names);
    // -1 for an unknown name.
    static int nameToLayer(std::string_view name);
    static const std::string& layerToName(int layer);
    // Bit mask of the named layers; unknown names are logged and skipped.
    static uint32_t mask(std::initializer_list<std::string_view> names);

    static bool collides(int a, int b) {
        if (a < 0 || a >= Count || b < 0 || b >= Count) return false;
        return (matrix()[size_t(a)] >> b) & 1u;
    }
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b) { return !collides(a, b); }
    // Layers that collide with `layer`, as a mask.
    static uint32_t collisionMask(int layer) { return layer >= 0 && layer < Count ? matrix()[size_t(layer)] : 0; }

    // Every pair colliding; the start for building a matrix.
    static Matrix allCollide();
    // Sets one pair in both rows, so the matrix stays symmetric.
    static void setPair(Matrix& m, int a, int b, bool collide);
    // The matrix resetToDefaults goes back to; it is the current one from now on.
    static void setDefaultMatrix(const Matrix& m);
    // Back to the default matrix (tests that change the matrix call this).
    static void resetToDefaults();

    static Matrix& matrix();
};

} // namespace game
