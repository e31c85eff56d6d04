/*
 * Checks the saved progress of a player: integer counters, player level, match mode and tutorial
 * step. The tests compare the typed classes with the raw keys beneath them, so they pin the key
 * names, number types and number values that existing saves depend on. Raw writes stand in for old
 * or damaged saves, and raw reads with a default of -1 tell a value that was written from one that
 * is missing. The fixture gives a fresh store, so what a test finds unset is what a new player
 * has.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "ProgressionFixture.h"
#include "platform/log/Log.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

using namespace game;

namespace {

class ProgressTest : public test::ProgressionTest {};

// Old saves hold these keys: a counter that reads or writes another key loses the player's count.
TEST_F(ProgressTest, EveryCounterUsesItsStoredKey) {
    struct Row {
        Counter counter;
        const char* key;
    };
    // The strings are the saved format, so they stay as they are even where they differ from the
    // counter's name: AchievementVideosWatched lives under "AchievementGoodman". An achievement
    // and a daily counter for the same event have separate keys, such as "AchievementHeadShot" and
    // "HeadShot".
    const Row rows[] = {
        {Counter::AchievementHeadShots, "AchievementHeadShot"},
        {Counter::AchievementLevelUps, "AchievementPowerup"},
        {Counter::AchievementShares, "AchievementSharer"},
        {Counter::AchievementVideosWatched, "AchievementGoodman"},
        {Counter::AchievementGamesPlayed, "AchievementTryHard"},
        {Counter::AchievementStagesCleared, "AchievementBountyHunters"},
        {Counter::AchievementKills, "AchievementRampage"},
        {Counter::AchievementShieldsUsed, "AchievementSafetyWall"},
        {Counter::AchievementHealsUsed, "AchievementHealer"},
        {Counter::AchievementSuperArrowsUsed, "AchievementPenetration"},
        {Counter::AchievementRainbowsUsed, "AchievementArrowShower"},
        {Counter::AchievementArchersOwned, "AchievementManyFacedGod"},
        {Counter::AchievementSpins, "AchievementLuckyman"},
        {Counter::AchievementArcherUpgrades, "AchievementWeaponUpgrades"},
        {Counter::DailyHeadShots, "HeadShot"},
        {Counter::DailyLevelUps, "Uplevel"},
        {Counter::DailyShares, "ShareGame"},
        {Counter::DailyVideosWatched, "WatchVideo"},
        {Counter::DailyGamesPlayed, "Playgame"},
        {Counter::DailyPerfectGames, "Perfect"},
        {Counter::DailyItemsUsed, "UseItem"},
        {Counter::DailyArcherUpgrades, "Upgradedame"},
        {Counter::DailyAllClear, "ClearAll"},
        {Counter::ShieldsPickedUp, "shield"},
        {Counter::HealthPickedUp, "health"},
        {Counter::FreezesPickedUp, "Rainbow"},
        {Counter::SuperArrowsPickedUp, "superArrow"},
        {Counter::BestScore, "score"},
    };
    // The length alone would miss a counter listed twice in place of another. The set below
    // catches that, because a repeated counter repeats its key, so both checks together prove that
    // every counter has a row.
    ASSERT_EQ(std::size(rows), size_t(Counters::count)) << "a counter without a row here";
    std::set<std::string> seen;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(Counters::key(r.counter), r.key);
        EXPECT_TRUE(seen.insert(Counters::key(r.counter)).second) << "two counters share a key";
        // Rows already visited hold 5 and later ones are unset, so reading 4 back shows that the
        // counter uses this key and not another row's.
        Prefs::setInt(r.key, 4);
        EXPECT_EQ(Counters::get(r.counter), 4) << "reads an old save's value";
        Counters::raise(r.counter);
        EXPECT_EQ(Prefs::getInt(r.key, -1), 5);
    }
}

TEST_F(ProgressTest, CountersStartAtZeroSaturateAndTalliesNeverGoNegative) {
    EXPECT_EQ(Counters::get(Counter::DailyGamesPlayed), 0);
    EXPECT_FALSE(Prefs::hasKey("Playgame")) << "reading writes nothing";
    // One more than the largest int would be signed overflow, which C++ leaves undefined, so
    // raise() has to stop at the limit.
    Counters::set(Counter::AchievementKills, std::numeric_limits<int>::max());
    Counters::raise(Counter::AchievementKills);
    EXPECT_EQ(Counters::get(Counter::AchievementKills), std::numeric_limits<int>::max());

    Counters::add(Counter::ShieldsPickedUp, 3);
    Counters::add(Counter::ShieldsPickedUp, -10);
    EXPECT_EQ(Counters::get(Counter::ShieldsPickedUp), 0);
    Counters::add(Counter::ShieldsPickedUp, std::numeric_limits<int>::min());
    EXPECT_EQ(Counters::get(Counter::ShieldsPickedUp), 0);
    // The floor keeps no debt: 3 - 10 became 0, so adding 2 gives 2 and not -5.
    Counters::add(Counter::ShieldsPickedUp, 2);
    EXPECT_EQ(Counters::get(Counter::ShieldsPickedUp), 2);
}

TEST_F(ProgressTest, CounterChangesReachTheFileAtOnce) {
    test::TempDir dir;
    Prefs::open(dir.path());
    const auto file = dir.path() / Prefs::fileName;
    Counters::raise(Counter::DailyPerfectGames);
    // A second store opened on the same file sees only what has been written out. A value still
    // held in memory by Prefs would read as -1 here.
    EXPECT_EQ(PreferenceStore::open(file)->getInt("Perfect", -1), 1);
    Counters::keepBest(Counter::BestScore, 30);
    EXPECT_EQ(PreferenceStore::open(file)->getInt("score", -1), 30);
}

TEST_F(ProgressTest, PlayerLevelIsAWholeFloatStartingAtOne) {
    EXPECT_EQ(PlayerLevel::get(), 1.f) << "nothing stored reads level 1";
    // get() reports level 1 without storing it; the call below is what writes the key.
    EXPECT_FALSE(Prefs::hasKey("LevelBlackList"));
    PlayerLevel::storeFirstLevelIfUnset();
    EXPECT_EQ(Prefs::getFloat("LevelBlackList", -1.f), 1.f);

    Prefs::setFloat("LevelBlackList", 0.f); // a save from before the first start wrote it
    // A stored 0 counts as unset although the key exists. get() passes a 0 through, as the
    // clamping test below shows, so this call is what turns it into level 1.
    PlayerLevel::storeFirstLevelIfUnset();
    EXPECT_EQ(PlayerLevel::get(), 1.f);

    PlayerLevel::set(12);
    EXPECT_EQ(Prefs::getFloat("LevelBlackList"), 12.f) << "stored as a float, as old saves hold it";
    PlayerLevel::storeFirstLevelIfUnset();
    EXPECT_EQ(PlayerLevel::get(), 12.f) << "a level already played is kept";
    Prefs::setFloat("LevelBlackList", 37.f);
    EXPECT_EQ(PlayerLevel::get(), 37.f);
}

// A stored level another program wrote out of range is read as the nearest level with one line.
TEST_F(ProgressTest, AStoredLevelOutOfRangeIsClampedOnceWithALine) {
    // Both ends are limited, 1e30 to 1000000 and -4 to 1, and a fraction is cut off, so 7.5 reads
    // as 7.
    const std::pair<float, float> cases[] = {{1e30f, 1e6f}, {-4.f, 1.f}, {7.5f, 7.f}, {-INFINITY, 1.f}, {NAN, 1.f}};
    for (auto [stored, want] : cases) {
        Prefs::setFloat("LevelBlackList", stored);
        stored = Prefs::getFloat("LevelBlackList"); // the store keeps NaN as 0, a first start
        // A new capture for each case counts only that case's lines. The value is read twice but
        // logged once, and the next bad value is logged again, so the limit is one line per stored
        // value and not per run.
        LogCapture log;
        EXPECT_EQ(PlayerLevel::get(), stored == 0 ? 0.f : want) << stored;
        EXPECT_EQ(PlayerLevel::get(), stored == 0 ? 0.f : want) << stored;
        EXPECT_EQ(log.count("Stored level"), stored == 0 ? 0u : 1u) << stored;
    }
}

TEST_F(ProgressTest, EveryNonZeroModeIsChallenge) {
    EXPECT_EQ(MatchMode::stored(), MatchMode::normal);
    EXPECT_FALSE(MatchMode::isChallenge());
    MatchMode::set(MatchMode::challenge);
    EXPECT_EQ(Prefs::getInt("GameMode", -1), 1);
    EXPECT_TRUE(MatchMode::isChallenge());
    // Unknown modes are neither corrected nor rejected: stored() returns them as they are, and
    // isChallenge() asks whether the mode differs from normal, not whether it equals 1.
    for (int stored : {2, -1}) {
        Prefs::setInt("GameMode", stored);
        EXPECT_TRUE(MatchMode::isChallenge()) << stored;
        EXPECT_EQ(MatchMode::stored(), stored);
    }
}

TEST_F(ProgressTest, TutorialStepsAreTheStoredNumbers) {
    EXPECT_EQ(TutorialProgress::step(), TutorialStep::FirstShot);
    EXPECT_FALSE(TutorialProgress::finished());
    struct Row {
        TutorialStep step;
        int stored;
    };
    // The numbers jump from 6 to 10 and must keep that gap, since a save holds the number itself.
    // Renumbering Finished to 7 would send players who finished back into the tutorial.
    for (Row r :
         {Row{TutorialStep::FirstShot, 0}, Row{TutorialStep::SecondTarget, 1}, Row{TutorialStep::HeadShot, 2},
          Row{TutorialStep::ShieldEnemy, 3}, Row{TutorialStep::Bomber, 4}, Row{TutorialStep::BomberAgain, 5},
          Row{TutorialStep::FastFire, 6}, Row{TutorialStep::Finished, 10}}) {
        TutorialProgress::setStep(r.step);
        EXPECT_EQ(Prefs::getInt("Tutorial", -1), r.stored);
        Prefs::setInt("Tutorial", r.stored);
        EXPECT_EQ(TutorialProgress::step(), r.step);
        EXPECT_EQ(TutorialProgress::finished(), r.stored == 10) << r.stored;
    }
    // A number past the end is kept and compares greater than Finished, yet does not count as
    // finished. Code that tests the step with >= would therefore disagree with finished().
    Prefs::setInt("Tutorial", 11);
    EXPECT_FALSE(TutorialProgress::finished()) << "only 10 is finished";
    EXPECT_GT(TutorialProgress::step(), TutorialStep::Finished);
}

} // namespace
