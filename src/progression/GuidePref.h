#pragma once
#include "progression/GamePreferences.h"

namespace game {

// The four one-time lessons' flags: each turns true when its lesson is done and stays so,
// except that a replay (resetGuide) clears the three in-match ones.
class GuidePref {
public:
    static inline const GameBooleanPreference isStartGuided{"StartGuideKey", false};
    static inline const GameBooleanPreference isAimingGuided{"AimGuideKey", false};
    static inline const GameBooleanPreference isBoomGuided{"BoomGuideKey", false};
    static inline const GameBooleanPreference isItemGuided{"AimItemKey", false};

    // Clears the aiming, explosive and item flags (the start menu's stays).
    static void resetGuide();
    // Whether any in-match lesson is still to come.
    static bool matchLessonsLeft();
};

} // namespace game
