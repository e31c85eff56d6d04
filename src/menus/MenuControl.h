#pragma once
#include <string>

namespace game {

// The main menu. So far only the player's level number, which many thresholds read.
class MenuControl {
public:
    static inline const std::string levelKey = "LevelBlackList";
    // Whole numbers stored as a float; 1 at first start.
    static float LevelBlacklist();
    static void setLevelBlacklist(float level);
};

} // namespace game
