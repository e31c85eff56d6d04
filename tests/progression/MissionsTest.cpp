// Achievement tiers, the day's missions with their all-clear row, the seasonal chests and the
// table they are read from.
#include <gtest/gtest.h>

#include <set>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/CardSelection.h"
#include "progression/DayChange.h"
#include "progression/Inventory.h"
#include "progression/Missions.h"
#include "ProgressionFixture.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

class MissionsTest : public test::ProgressionTest {
protected:
    // Writes a draw straight to the store, row by row, past the code that picks missions. Kinds
    // that repeat or are out of range are drawn again when read, so a test wanting its own draw
    // must pass four different ones.
    static void storeDraw(std::array<int, 4> kinds, std::array<int, 4> variants) {
        for (int r = 0; r < 4; ++r) {
            Prefs::setInt(DailyMissions::kindKey(r), kinds[size_t(r)]);
            Prefs::setInt(DailyMissions::variantKey(r), variants[size_t(r)]);
        }
    }
    // Reads through kindIndex, which may replace an invalid stored draw; tests that want the raw
    // values read Prefs instead.
    static std::array<int, 4> drawn() {
        return {DailyMissions::kindIndex(0), DailyMissions::kindIndex(1), DailyMissions::kindIndex(2),
                DailyMissions::kindIndex(3)};
    }
};

TEST_F(MissionsTest, AnAchievementPaysEachTierOnceAndEndsDone) {
    // ID, counter type, then targets and rewards, paired by tier. The ID names the stored keys,
    // the type selects the counter.
    const AchievementRow row{3, 9, {10, 50, 100}, {1, 2, 5}};
    // 120 is past all three targets, so each tier can be claimed in turn without more counting.
    Counters::set(Counter::AchievementKills, 120);
    const int rubies = Wallet::get().rubies();
    // The count runs past the tier: 120 of 10, claimable.
    EXPECT_EQ(Achievements::progress(row), 120);
    EXPECT_EQ(Achievements::target(row), 10);
    EXPECT_EQ(Achievements::state(row), RowState::Claimable);
    struct Step {
        int paid, tierAfter;
        RowState stateAfter;
    };
    // The third claim pays 5 but leaves the tier at 2, the last index; going on to 3 would point
    // past the targets.
    for (Step s : {Step{1, 1, RowState::Claimable}, Step{2, 2, RowState::Claimable}, Step{5, 2, RowState::Done}}) {
        EXPECT_EQ(Achievements::claim(row), s.paid);
        EXPECT_EQ(Achievements::tier(row), s.tierAfter);
        EXPECT_EQ(Achievements::state(row), s.stateAfter);
    }
    EXPECT_EQ(Prefs::getInt("LevelAchievement3", -1), 2);
    // Since the tier stays at 2 both before and after the last claim, this separate flag is what
    // tells a done row from a claimable one.
    EXPECT_EQ(Prefs::getInt("recieveAchievement3", -1), 1);
    EXPECT_EQ(Achievements::claim(row), 0) << "a done row pays no more";
    // 1 + 2 + 5 = 8; the refused fourth claim adds nothing.
    EXPECT_EQ(Wallet::get().rubies(), rubies + 8);

    // Below its target a row is grey and a press pays nothing.
    const AchievementRow grey{4, 10, {10}, {3}};
    // One below the target of 10.
    Counters::set(Counter::AchievementHeadShots, 9);
    EXPECT_EQ(Achievements::state(grey), RowState::Grey);
    EXPECT_EQ(Achievements::claim(grey), 0);
    EXPECT_EQ(Prefs::getInt("LevelAchievement4", 0), 0);
}

TEST_F(MissionsTest, ADamagedTierReadsInsideTheRowsTiers) {
    const AchievementRow row{0, 1, {5, 10, 20}, {1, 2, 3}};
    struct Case {
        int stored, tier;
    };
    // Stored values are brought into the range 0 to 2: -3 reads as 0, 99 as 2, and 1 stays as it
    // is. The tier indexes the targets, so a raw value could reach outside them.
    for (Case c : {Case{-3, 0}, Case{1, 1}, Case{99, 2}}) {
        Prefs::setInt(Achievements::tierKey(0), c.stored);
        EXPECT_EQ(Achievements::tier(row), c.tier) << c.stored;
    }
}

TEST_F(MissionsTest, EachTypeCountsItsOwnStoredCounter) {
    struct Case {
        int type;
        const char* achievementKey; // "" : no such achievement type
        const char* missionKey;     // "" : no such mission type
    };
    // The two lists number their types separately: head shots are type 10 as an achievement but
    // type 6 as a mission. Sharing one mapping would count the wrong thing.
    const Case cases[] = {
        {1, "AchievementPowerup", "Uplevel"},        {2, "AchievementManyFacedGod", "Playgame"},
        {3, "AchievementBountyHunters", "UseItem"},  {4, "AchievementTryHard", "Perfect"},
        {5, "AchievementLuckyman", "WatchVideo"},    {6, "AchievementGoodman", "HeadShot"},
        {7, "", "ShareGame"},                        {8, "AchievementHealer", "Upgradedame"},
        {9, "AchievementRampage", "ClearAll"},       {10, "AchievementHeadShot", ""},
        {11, "AchievementSharer", ""},               {12, "AchievementSafetyWall", ""},
        {13, "AchievementPenetration", ""},          {14, "AchievementArrowShower", ""},
        {15, "AchievementWeaponUpgrades", ""},       {0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto a = Achievements::counterOf(c.type);
        // counterOf returns no value for an unknown type; turning that into an empty text lets
        // both outcomes share one comparison.
        EXPECT_EQ(a ? Counters::key(*a) : std::string(), c.achievementKey);
        auto m = DailyMissions::counterOf(c.type);
        EXPECT_EQ(m ? Counters::key(*m) : std::string(), c.missionKey);
    }
}

TEST_F(MissionsTest, AMissionsVariantSetsItsTargetAndReward) {
    struct Case {
        int kind, variant, target, reward;
        bool coins;
    };
    // Kinds count from 0 and are one below the mission types: kind 5 is head shots, type 6. The
    // variant picks target, reward and currency together, so kind 5 pays 200 coins for 50 in
    // variant 1 and one ruby for 200 in variant 3.
    const Case cases[] = {
        {5, 1, 50, 200, true}, {5, 3, 200, 1, false}, {4, 3, 7, 1, false}, {0, 0, 3, 50, true},
        {7, 2, 5, 1, false},   {6, 1, 1, 50, true},   {2, 3, 1, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
        // Row 0 takes the kind under test and the loop fills the others with the lowest remaining
        // kinds. Kind 2 gives 2, 0, 1, 3. A repeated kind would make the draw invalid and replace
        // it.
        std::array<int, 4> kinds = {c.kind, 0, 0, 0};
        for (int k = 0, r = 1; r < 4; ++k)
            if (k != c.kind) kinds[size_t(r++)] = k;
        storeDraw(kinds, {c.variant, 0, 0, 0});
        EXPECT_EQ(DailyMissions::kindIndex(0), c.kind);
        EXPECT_EQ(DailyMissions::target(0), c.target);
        EXPECT_EQ(DailyMissions::reward(0), c.reward);
        EXPECT_EQ(DailyMissions::paysCoins(0), c.coins);
    }
    // A variant past the kind's list reads as its last one.
    storeDraw({6, 1, 2, 3}, {9, 0, 0, 0});
    // Kind 6 has two variants, so the stored 9 reads as index 1.
    EXPECT_EQ(DailyMissions::variant(0), 1);
}

TEST_F(MissionsTest, AStoredDrawOfRepeatedKindsIsDrawnAgain) {
    // A first start stores nothing: every row would read kind 0.
    for (std::array<int, 4> stored : {std::array{0, 0, 0, 0}, std::array{1, 2, 3, 9}, std::array{4, 4, 5, 6}}) {
        storeDraw(stored, {0, 0, 0, 0});
        // Reading is what triggers the new draw. 1, 2, 3, 9 has no repeats but is refused as well,
        // because kinds end at 7.
        const auto k = drawn();
        EXPECT_EQ(std::set<int>(k.begin(), k.end()).size(), 4u);
        for (int i : k) EXPECT_TRUE(i >= 0 && i < 8) << i;
    }
    // The all-clear row is not drawn: its kind is fixed at 8, right after the eight that can be.
    EXPECT_EQ(DailyMissions::kindIndex(DailyMissions::allClearRow), 8);
}

TEST_F(MissionsTest, ClaimingTheFourOpensTheFifthOnceADayAndANewDayOpensThemAgain) {
    storeDraw({0, 1, 5, 6}, {0, 0, 0, 0}); // level ups 3, games 3, head shots 30, shares 1
    // Used again after the day change, which sets these counters back to 0. Five games are more
    // than the target of 3, which must not matter.
    auto earnAll = [] {
        Counters::set(Counter::DailyLevelUps, 3);
        Counters::set(Counter::DailyGamesPlayed, 5);
        Counters::set(Counter::DailyHeadShots, 30);
        Counters::set(Counter::DailyShares, 1);
    };
    earnAll();
    const int coins = Wallet::get().coins(), rubies = Wallet::get().rubies();
    // All four missions are earned but none is claimed: the fifth row follows claims, not
    // progress.
    EXPECT_EQ(DailyMissions::state(4), RowState::Grey);
    for (int row = 0; row < 4; ++row) {
        EXPECT_GT(DailyMissions::claim(row), 0) << row;
        // The second press returns 0, and must not raise the all-clear counter either, or two
        // presses could stand for two missions.
        EXPECT_EQ(DailyMissions::claim(row), 0) << "row " << row << " pays once a day";
    }
    EXPECT_EQ(Counters::get(Counter::DailyAllClear), 4) << "each claim counts once";
    EXPECT_EQ(Wallet::get().coins(), coins + 50 + 50 + 100 + 50);
    EXPECT_EQ(DailyMissions::state(4), RowState::Claimable);
    // Paid in rubies, as the next check shows, whereas the four missions paid coins.
    EXPECT_EQ(DailyMissions::claim(4), 2);
    EXPECT_EQ(Wallet::get().rubies(), rubies + 2);
    EXPECT_EQ(Counters::get(Counter::DailyAllClear), 4) << "the fifth does not count toward itself";
    EXPECT_FALSE(DailyMissions::anyClaimable());

    // The reset hangs on the event, so listening has to come before raise().
    DailyMissions::listenForNewDay();
    DayChange::get().newDay.raise();
    for (int row = 0; row < 5; ++row) EXPECT_FALSE(DailyMissions::claimed(row)) << row;
    EXPECT_EQ(Counters::get(Counter::DailyAllClear), 0);
    // The new day has drawn missions at random; the known draw is stored again so that the
    // counters from earnAll fit its targets.
    storeDraw({0, 1, 5, 6}, {0, 0, 0, 0});
    earnAll();
    // Four claims bring the all-clear counter from 0 to 4 again, which opens the fifth row.
    for (int row = 0; row < 4; ++row) DailyMissions::claim(row);
    EXPECT_EQ(DailyMissions::claim(4), 2) << "the next day the fifth pays again";
}

TEST_F(MissionsTest, ANewDayDrawsNewMissionsAndClearsOnlyTheDaysValues) {
    DailyMissions::listenForNewDay();
    DailyMissions::listenForNewDay(); // a second list on the menu must not reset twice
    // Any value but 0 would do; it makes a counter that is not reset show up.
    for (Counter c : DailyMissions::dailyCounters) Counters::set(c, 7);
    Counters::set(Counter::AchievementKills, 40);
    Prefs::setInt(DailyMissions::claimedKey(2), 1);
    Prefs::setInt(DailyMissions::onlineGiftKey, 123);
    SeasonalEvent::addLanterns(30);
    Prefs::setInt(SeasonalEvent::milestoneKey, 2);
    Prefs::setInt(Achievements::tierKey(1), 2);

    std::set<std::array<int, 4>> draws;
    for (int day = 0; day < 6; ++day) {
        DayChange::get().newDay.raise();
        // Read from Prefs and not through drawn(), which would quietly replace a bad draw. A key
        // that is missing gives -1 and fails the range check.
        const std::array<int, 4> k = {Prefs::getInt(DailyMissions::kindKey(0), -1), Prefs::getInt(DailyMissions::kindKey(1), -1),
                                      Prefs::getInt(DailyMissions::kindKey(2), -1), Prefs::getInt(DailyMissions::kindKey(3), -1)};
        EXPECT_EQ(std::set<int>(k.begin(), k.end()).size(), 4u) << "four different kinds";
        for (int r = 0; r < 4; ++r) {
            EXPECT_TRUE(k[size_t(r)] >= 0 && k[size_t(r)] < 8);
            const int v = Prefs::getInt(DailyMissions::variantKey(r), -1);
            // The limit depends on the kind drawn for this row, since the kinds have different
            // numbers of variants.
            EXPECT_TRUE(v >= 0 && v < MissionTable::get().missions[size_t(k[size_t(r)])].variants()) << v;
        }
        // Reading through the model must return the same four kinds; a difference would mean that
        // it refused its own draw.
        EXPECT_EQ(drawn(), k) << "the stored draw is the one shown";
        draws.insert(k);
    }
    // Six days share one set, so a draw that ignores chance would leave a single element.
    EXPECT_GT(draws.size(), 1u) << "the days draw different missions";
    for (Counter c : DailyMissions::dailyCounters) EXPECT_EQ(Counters::get(c), 0) << Counters::key(c);
    EXPECT_FALSE(DailyMissions::claimed(2));
    // The key is removed, not set to 0.
    EXPECT_FALSE(Prefs::hasKey(DailyMissions::onlineGiftKey));
    EXPECT_EQ(SeasonalEvent::lanterns(), 0);
    EXPECT_EQ(SeasonalEvent::nextMilestone(), 0);
    EXPECT_EQ(Counters::get(Counter::AchievementKills), 40) << "achievements are for life";
    EXPECT_EQ(Prefs::getInt(Achievements::tierKey(1), 0), 2);
}

TEST_F(MissionsTest, SeasonalBarAndClaimFollowTheLanternsAndTheMilestone) {
    struct Case {
        float lanterns;
        int milestone;
        float fill;
        bool claimable;
    };
    // The fill follows the lanterns along a bent line: 20 give 0.28 and 1000 only 0.87. It does
    // not depend on the milestone in the first rows: 15 lanterns show 0.215 at milestones 0 and 1,
    // but only the first can be claimed, as the second needs 20. At milestone 5 the bar is full
    // even with 50 lanterns, and 6 lies past the last chest.
    const Case cases[] = {
        {0, 0, 0, false},       {15, 0, 0.215f, true}, {15, 1, 0.215f, false}, {20, 1, 0.28f, true},
        {300, 3, 0.65f, true},  {1000, 4, 0.87f, true}, {1200, 4, 1, true},    {50, 5, 1, false},
        {5000, 6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lanterns << " lanterns at milestone " << c.milestone);
        Prefs::setFloat(SeasonalEvent::lanternKey, c.lanterns);
        Prefs::setInt(SeasonalEvent::milestoneKey, c.milestone);
        // The tolerance absorbs float rounding in the interpolated values.
        EXPECT_NEAR(SeasonalEvent::fill(SeasonalEvent::lanterns(), SeasonalEvent::nextMilestone()), c.fill, 1e-4f);
        EXPECT_EQ(SeasonalEvent::claimable(), c.claimable);
    }
}

TEST_F(MissionsTest, ASeasonalChestPaysItsBundleOnceAndMovesOn) {
    Prefs::setFloat(SeasonalEvent::lanternKey, 60);
    Prefs::setInt(SeasonalEvent::milestoneKey, 2);
    const int coins = Wallet::get().coins(), rubies = Wallet::get().rubies();
    const int health = Inventory::get().count(ItemKind::Health);
    // Fatal, as the amounts below mean nothing if the claim was refused.
    ASSERT_TRUE(SeasonalEvent::claim());
    EXPECT_EQ(Wallet::get().coins(), coins + 300);
    EXPECT_EQ(Wallet::get().rubies(), rubies + 1);
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), health + 1);
    EXPECT_EQ(SeasonalEvent::nextMilestone(), 3);
    // A claim is checked against the next milestone each time, so a second press cannot pay the
    // same chest again.
    EXPECT_FALSE(SeasonalEvent::claim()) << "60 lanterns do not reach 100";
    EXPECT_EQ(Wallet::get().coins(), coins + 300);

    // Kills bring lanterns; a damaged count reads as none.
    SeasonalEvent::enemyKilled();
    // 60 plus one kill: the claim above did not use up any lanterns, the milestone alone moved.
    EXPECT_EQ(SeasonalEvent::lanterns(), 61);
    Prefs::setFloat(SeasonalEvent::lanternKey, -4);
    EXPECT_EQ(SeasonalEvent::lanterns(), 0);
}

TEST_F(MissionsTest, TheShippedTableHasEveryRowAndADamagedOneFallsBackPieceByPiece) {
    const MissionTable& shipped = MissionTable::get();
    EXPECT_EQ(shipped.achievements.size(), 14u);
    EXPECT_EQ(shipped.missions.size(), 8u);
    EXPECT_EQ(shipped.milestones.size(), 6u);
    std::set<int> types;
    for (const AchievementRow& r : shipped.achievements) {
        EXPECT_TRUE(types.insert(r.type).second) << "type " << r.type << " twice";
        // The tiers are claimed in order, so a target below the one before it would be claimable
        // at once.
        EXPECT_TRUE(std::is_sorted(r.targets.begin(), r.targets.end())) << r.id;
    }

    LogCapture log;
    // Text that cannot be read at all yields the complete built-in table and an error; the checks
    // below use it as the reference.
    const MissionTable fallback = MissionTable::parse("");
    EXPECT_TRUE(log.contains(LogLevel::Error, "data/missions"));
    EXPECT_EQ(fallback.missions.size(), 8u);
    EXPECT_EQ(fallback.allClear.rewards, std::vector<int>{2});

    // Faults of several sorts in one table, to show that each is handled where it occurs. The
    // first achievement and the first mission are sound and must come through unchanged; missions
    // 1 to 6 are bare numbers instead of objects.
    const MissionTable t = MissionTable::parse(R"({
        "achievements": [{"id": 0, "type": 9, "targets": [5], "rewards": [1]},
                         {"id": 0, "type": 10, "targets": [5], "rewards": [1]},
                         {"id": 1, "type": 7, "targets": [5], "rewards": [1]},
                         {"id": 2, "type": 10, "targets": [5, 9], "rewards": [1]}],
        "missions": [{"type": 1, "targets": [1], "rewards": [10], "coins": [true]}, 2, 3, 4, 5, 6, 7,
                     {"type": 8, "targets": [0], "rewards": [10], "coins": [true]}],
        "seasonal": {"lanternsPerKill": -2, "fill": [[0, 0], [10, 2]],
                     "milestones": [{"lanterns": 10}, {"lanterns": 5}]}
    })");
    // Skipped achievements leave no gap, so the list shrinks. Missions, in contrast, are found by
    // position, and a damaged one is replaced in place.
    ASSERT_EQ(t.achievements.size(), 1u) << "a repeated id, an unknown type and a short reward list are skipped";
    EXPECT_EQ(t.achievements[0].type, 9);
    EXPECT_EQ(t.missions[0].targets, std::vector<int>{1});
    EXPECT_EQ(t.missions[1].targets, fallback.missions[1].targets) << "a damaged entry keeps its built-in values";
    EXPECT_EQ(t.missions[7].targets, fallback.missions[7].targets) << "a target of 0 is refused";
    // The negative count per kill is replaced by 1.
    EXPECT_EQ(t.lanternsPerKill, 1);
    // The second point asks for a fill of 2, above a full bar; the whole line is replaced, not
    // that point alone.
    EXPECT_EQ(t.fill, fallback.fill);
    // 10 followed by 5 is refused as a list, since the chests are opened one after the other.
    EXPECT_EQ(t.milestones.size(), fallback.milestones.size()) << "milestones must rise";
}

TEST_F(MissionsTest, ANewArcherCountsOnceAndTheRowsCatchUpWithOldSaves) {
    CardSelection::addUnlocked(3);
    // An archer already in the list must not be counted a second time.
    CardSelection::addUnlocked(3);
    EXPECT_EQ(Counters::get(Counter::AchievementArchersOwned), 1);
    // A save from before the counter: three archers in the list, the counter behind.
    Prefs::setString(CardSelection::unlockKey, "0-3-5-7");
    Achievements::catchUpArchersOwned();
    EXPECT_EQ(Counters::get(Counter::AchievementArchersOwned), 3);
    // More than the list holds. Catching up takes the larger of the two, so 9 stays against the
    // list's 3.
    Counters::set(Counter::AchievementArchersOwned, 9);
    Achievements::catchUpArchersOwned();
    EXPECT_EQ(Counters::get(Counter::AchievementArchersOwned), 9) << "never lowered";
}

} // namespace
