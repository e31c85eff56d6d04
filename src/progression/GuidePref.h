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

    // Set when the tutorial ends in play and by a replay: the next match runs the in-match
    // lessons still to learn; cleared once they are done.
    static inline const GameBooleanPreference matchLessonsDue{"GuideLessonsDue", false};

    // Clears the aiming, explosive and item flags (the start menu's stays).
    static void resetGuide();
    // Whether any in-match lesson is still to come.
    static bool matchLessonsLeft();
};

} // namespace game
