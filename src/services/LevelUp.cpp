/*
 * Stores the new level first, then reports and counts it, so the event and the returned value both
 * carry the raised level.
 */
#include "services/LevelUp.h"

#include <string>

#include "platform/storage/PreferenceStore.h"
#include "progression/Counters.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "services/AdBridge.h"

namespace game {

// Past 15 the logged levels are 20, 25 and so on, ending at 100.
bool LevelUp::logsLevelEvent(int level) { return level <= 15 || (level % 5 == 0 && level < 103); }

int LevelUp::raise() {
    // The cast drops a fraction: 7.5 becomes 8.
    const int level = int(PlayerLevel::get()) + 1;
    Prefs::setFloat(PlayerLevel::key, float(level));
    if (logsLevelEvent(level))
        if (AdBridge* bridge = AdBridge::instance()) bridge->LogEvent(std::to_string(level));
    // The tutorial's own level-ups earn no achievement nor mission progress.
    if (TutorialProgress::finished()) {
        Counters::raise(Counter::AchievementLevelUps);
        Counters::raise(Counter::DailyLevelUps);
    }
    return level;
}

} // namespace game
