#pragma once
#include <string>

namespace game {

// Which hand holds the bow: the left-hand and right-hand layouts are separate scenes.
// Stored as 2 for left (the default) and 1 for right; any other value reads as right.
class HandSetting {
public:
    static inline const std::string key = "Hand";
    static bool isLeftHand();
    // Writes and saves at once.
    static void setLeftHand(bool leftHand);
};

} // namespace game
