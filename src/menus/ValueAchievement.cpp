/*
 * Keeps two separate headshot counters in Prefs under different keys, reading a missing one as 0;
 * each set saves at once, so callers pass whole totals, not increments.
 */
#include "menus/ValueAchievement.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

namespace {
int read(const char* key) { return Prefs::getInt(key, 0); }
void write(const char* key, int value) {
    Prefs::setInt(key, value);
    Prefs::save();
}
} // namespace

int ValueAchievement::HeadShot() { return read("AchievementHeadShot"); }
void ValueAchievement::setHeadShot(int value) { write("AchievementHeadShot", value); }

int ValueDailyQuest::HeadShot() { return read("HeadShot"); }
void ValueDailyQuest::setHeadShot(int value) { write("HeadShot", value); }

} // namespace game
