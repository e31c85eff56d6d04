/*
 * Maps each counter to its preference key and does every change as a read, a saturating or clamped
 * sum, and a write through set, which saves.
 */
#include "progression/Counters.h"

#include <algorithm>

#include "platform/storage/PreferenceStore.h"
#include "progression/Saturating.h"

namespace game {

namespace {
// In the order of the enum.
const std::array<std::string, Counters::count> keys = {
    "AchievementHeadShot",
    "AchievementPowerup",
    "AchievementSharer",
    "AchievementGoodman",
    "AchievementTryHard",
    "AchievementBountyHunters",
    "AchievementRampage",
    "AchievementSafetyWall",
    "AchievementHealer",
    "AchievementPenetration",
    "AchievementArrowShower",
    "AchievementManyFacedGod",
    "AchievementLuckyman",
    "AchievementWeaponUpgrades",
    "HeadShot",
    "Uplevel",
    "ShareGame",
    "WatchVideo",
    "Playgame",
    "Perfect",
    "UseItem",
    "Upgradedame",
    "ClearAll",
    "shield",
    "health",
    "Rainbow",
    "superArrow",
    "score",
};
} // namespace

// The enum value is the index into keys, so a counter added or moved in the enum needs the same
// change there, or it would read another counter's saved value.
const std::string& Counters::key(Counter c) { return keys[static_cast<size_t>(c)]; }

int Counters::get(Counter c) { return Prefs::getInt(key(c), 0); }

void Counters::set(Counter c, int value) {
    Prefs::setInt(key(c), value);
    Prefs::save();
}

void Counters::raise(Counter c) { set(c, saturatingAdd(get(c), 1)); }

// A stored 2 with an amount of -5 gives -3, which is stored as 0.
void Counters::add(Counter c, int amount) { set(c, std::max(0, saturatingAdd(get(c), amount))); }

void Counters::keepBest(Counter c, int value) {
    // A value that is no better returns before set, so nothing is written or saved.
    if (value <= get(c)) return;
    set(c, value);
}

} // namespace game
