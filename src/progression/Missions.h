#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"
#include "progression/Counters.h"

namespace game {

// What the achievement list, the daily missions and the seasonal lanterns are made of, read from
// resources/data/missions.json once per engine. A damaged entry is logged and gets its default.
struct AchievementRow {
    int id = 0;
    int type = 1;              // which action it counts (see Achievements::counterOf)
    std::vector<int> targets;  // one per tier, rising
    std::vector<int> rewards;  // rubies per tier
};

// One kind of daily mission, with its variants: the v-th target, reward and currency belong together.
struct MissionKind {
    int type = 1; // which action it counts (see DailyMissions::counterOf)
    std::vector<int> targets;
    std::vector<int> rewards;
    std::vector<bool> coins; // true: the reward is coins; false: rubies
    int variants() const { return static_cast<int>(targets.size()); }
};

struct SeasonalMilestone {
    int lanterns = 0;
    int coins = 0, rubies = 0, health = 0, shield = 0, rainbow = 0, superArrow = 0;
};

struct MissionTable {
    std::vector<AchievementRow> achievements;
    std::vector<MissionKind> missions; // the eight that are drawn
    MissionKind allClear;              // the fixed fifth row
    std::vector<SeasonalMilestone> milestones;
    std::vector<std::pair<float, float>> fill; // (lanterns, bar fill) through the markers
    int lanternsPerKill = 1;

    // The running engine's table, read on first use.
    static const MissionTable& get();
    // The table a document describes; `doc` empty or broken gives the built-in defaults.
    static MissionTable parse(const std::string& doc);
};

// A claim that paid: which list, which row, what it paid.
struct ClaimPaid {
    enum class List { Achievement, Mission, Seasonal } list = List::Achievement;
    int row = 0;
    int coins = 0, rubies = 0;
};

// Raised after every claim has paid and saved, so screens and the run's checks can follow.
class ClaimEvents : public EngineSystem {
public:
    static ClaimEvents& get();
    Event<const ClaimPaid&> paid;
};

enum class RowState { Grey, Claimable, Done };

// Permanent rows that pay rubies at rising tiers. Tier in "LevelAchievement" + ID, the last tier
// taken in "recieveAchievement" + ID.
class Achievements {
public:
    static std::string tierKey(int id) { return "LevelAchievement" + std::to_string(id); }
    static std::string doneKey(int id) { return "recieveAchievement" + std::to_string(id); }

    // The counter an achievement type reads; nothing for an unknown type.
    static std::optional<Counter> counterOf(int type);
    // The stored tier, clamped to the row's tiers (a bad value is logged).
    static int tier(const AchievementRow& row);
    static bool finished(const AchievementRow& row);
    static int target(const AchievementRow& row);
    static int reward(const AchievementRow& row);
    static int progress(const AchievementRow& row);
    static RowState state(const AchievementRow& row);
    // Pays the current tier and moves to the next, or marks the row done after the last one.
    // Nothing happens (0) unless the row is claimable.
    static int claim(const AchievementRow& row);
    // The archers owned count catches up with the unlock list (one archer is everyone's).
    static void catchUpArchersOwned();
    static bool anyClaimable();
};

// Four missions drawn each day from the eight kinds, and the fifth that the four complete.
class DailyMissions {
public:
    static constexpr int rows = 5;
    static constexpr int allClearRow = 4;
    static std::string kindKey(int row) { return "dailyMission" + std::to_string(row); }
    static std::string variantKey(int row) { return "RandomSL" + std::to_string(row); }
    static std::string claimedKey(int row) { return "recieveDailyQuest" + std::to_string(row); }
    static constexpr const char* onlineGiftKey = "TimeOnline";
    static constexpr std::array<Counter, 9> dailyCounters = {
        Counter::DailyLevelUps,       Counter::DailyGamesPlayed, Counter::DailyItemsUsed,
        Counter::DailyPerfectGames,   Counter::DailyVideosWatched, Counter::DailyHeadShots,
        Counter::DailyShares,         Counter::DailyArcherUpgrades, Counter::DailyAllClear};

    static std::optional<Counter> counterOf(int type);
    // Mission index of a row: 0..7 for rows 0..3, 8 for the fifth. A stored draw that is not four
    // different kinds (a first start, a damaged save) is drawn again here.
    static int kindIndex(int row);
    static const MissionKind& kind(int row);
    // The row's variant, below its kind's variant count.
    static int variant(int row);
    static int target(int row);
    static int reward(int row);
    static bool paysCoins(int row);
    static int progress(int row);
    static bool claimed(int row);
    static RowState state(int row);
    // Pays the row, marks it claimed for today and, for the four drawn ones, counts toward the
    // fifth. Nothing happens (0) unless the row is claimable.
    static int claim(int row);
    static bool anyClaimable();

    // The new day: every row claimable again, the day's counters, the gift timer and the
    // lanterns back to 0, four new kinds each with its variant.
    static void reset();
    // Subscribes the reset to the running engine's day change (once per engine).
    static void listenForNewDay();

private:
    static void draw();
};

// The seasonal panel's lanterns ("SLLongDen") and its next milestone chest ("Intmocqua").
class SeasonalEvent {
public:
    static constexpr const char* lanternKey = "SLLongDen";
    static constexpr const char* milestoneKey = "Intmocqua";

    static float lanterns();
    static void addLanterns(float amount);
    // 0..milestone count; the count means every chest is taken.
    static int nextMilestone();
    static bool allTaken();
    static bool claimable();
    // Pays the next chest's bundle and moves to the one after; false unless claimable.
    static bool claim();
    // The bar's fill for a lantern count, with the milestone reached.
    static float fill(float lanterns, int nextMilestone);
    static void reset();
    // One enemy fell in a match after the tutorial.
    static void enemyKilled();
};

} // namespace game
