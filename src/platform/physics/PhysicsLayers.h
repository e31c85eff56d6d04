#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The 32 physics layers and which of them collide. Names and the matrix come from one table
// in PhysicsLayers.cpp; changes through the setters take effect at once (fixtures refilter).
class PhysicsLayers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int Ground = 3;
    static constexpr int UI = 5;
    static constexpr int Pickup = 7;
    static constexpr int StickmanA = 8;
    static constexpr int ArrowA = 9;
    static constexpr int StuckArrow = 13;
    static constexpr int StickmanB = 16;
    static constexpr int ArrowB = 17;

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
    // Back to the table in code (tests that change the matrix call this).
    static void resetToDefaults();

    static std::array<uint32_t, Count>& matrix();
};

} // namespace game
