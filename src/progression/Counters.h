#pragma once
#include <array>
#include <string>

namespace game {

// Every stored counter the achievement and mission lists read, with the pick-up tallies and
// the best score. Each maps to its stored key (see Counters::key); the keys are old saves'.
enum class Counter {
    // Achievements: they only ever grow.
    AchievementHeadShots,       // "AchievementHeadShot"
    AchievementLevelUps,        // "AchievementPowerup"
    AchievementShares,          // "AchievementSharer"
    AchievementVideosWatched,   // "AchievementGoodman"
    AchievementGamesPlayed,     // "AchievementTryHard"
    AchievementStagesCleared,   // "AchievementBountyHunters"
    AchievementKills,           // "AchievementRampage"
    AchievementShieldsUsed,     // "AchievementSafetyWall"
    AchievementHealsUsed,       // "AchievementHealer"
    AchievementSuperArrowsUsed, // "AchievementPenetration"
    AchievementRainbowsUsed,    // "AchievementArrowShower"
    AchievementArchersOwned,    // "AchievementManyFacedGod"
    AchievementSpins,           // "AchievementLuckyman"
    AchievementArcherUpgrades,  // "AchievementWeaponUpgrades"
    // Daily missions: the daily reset sets them back to 0.
    DailyHeadShots,     // "HeadShot"
    DailyLevelUps,      // "Uplevel"
    DailyShares,        // "ShareGame"
    DailyVideosWatched, // "WatchVideo"
    DailyGamesPlayed,   // "Playgame"
    DailyPerfectGames,  // "Perfect"
    DailyItemsUsed,     // "UseItem"
    DailyArcherUpgrades, // "Upgradedame"
    DailyAllClear,      // "ClearAll": the four drawn missions claimed today
    // Pick-ups collected on the field, never below 0.
    ShieldsPickedUp,     // "shield"
    HealthPickedUp,      // "health"
    FreezesPickedUp,     // "Rainbow": the freeze tally kept the rainbow's old key
    SuperArrowsPickedUp, // "superArrow"
    // The best match score.
    BestScore, // "score"
};

// Reads and writes the counters; no cache, every change saves at once. A counter never
// written reads 0.
class Counters {
public:
    static constexpr int count = static_cast<int>(Counter::BestScore) + 1;
    static const std::string& key(Counter c);

    static int get(Counter c);
    static void set(Counter c, int value);
    // One more, saturating at the top of the 32-bit range.
    static void raise(Counter c);
    // Adds (or with a negative amount takes away) without going below 0.
    static void add(Counter c, int amount);
    // Keeps the larger of the stored value and `value` (the best score).
    static void keepBest(Counter c, int value);
};

} // namespace game
