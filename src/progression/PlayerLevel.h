#pragma once
#include <string>

namespace game {

// The player's level number, which many thresholds read (enemy strength, prices, rewards).
// Stored as a float holding a whole number, as old saves have it; 1 at first start.
class PlayerLevel {
public:
    static inline const std::string key = "LevelBlackList";

    // 1 when nothing is stored yet.
    static float get();
    // Writes and saves at once.
    static void set(float level);
    // A first start (no level, or a stored 0) begins at level 1.
    static void storeFirstLevelIfUnset();
};

} // namespace game
