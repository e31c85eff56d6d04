// A seeded run of the demo bot from a fresh store: the stored counters, tiers and claims must
// say what the run did, as the test saw it happen.
#include <gtest/gtest.h>

#include <map>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "e2e/HeadlessGame.h"
#include "match/MatchController.h"
#include "match/VictoryScreen.h"
#include "opponents/WaveSpawner.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Missions.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

// What the test saw, counted only once the tutorial was over (as the counters are).
struct Seen {
    int kills = 0, headShots = 0, levelUps = 0, games = 0, perfect = 0, stages = 0;
};

TEST(AutoplayCountersTest, ASeededRunStoresWhatItDidAndTheBotClaimsWhatItEarned) {
    test::HeadlessGame g(3);
    g.bot.playOn = true;
    g.open();

    std::map<int, int> achievementClaims, missionClaims;
    int seasonalClaims = 0;
    auto token = ClaimEvents::get().paid.add([&](const ClaimPaid& c) {
        if (c.list == ClaimPaid::List::Achievement) ++achievementClaims[c.row];
        else if (c.list == ClaimPaid::List::Mission) ++missionClaims[c.row];
        else ++seasonalClaims;
    });

    Seen seen;
    MatchController* match = nullptr;
    int kills = 0, headShots = 0, results = 0;
    float level = PlayerLevel::get();
    bool stageShown = false, winShown = false;
    auto settled = [] { return MatchPhase::current().playing && !MatchState::current().won && !MatchState::current().lost; };
    constexpr int frames = 60000; // some 17 minutes of play, within the test time limit on a busy machine
    while (g.frames < frames || (!settled() && g.frames < frames + 6000)) {
        const bool counted = TutorialProgress::finished();
        g.frame();
        MatchController* now = MatchController::instance();
        if (now != match) { // a new scene: its spawner counts from 0 (the match state is reset when play starts)
            match = now;
            kills = 0;
            stageShown = winShown = false;
        }
        const int killsNow = WaveSpawner::instance() ? WaveSpawner::instance()->score : 0;
        const int headShotsNow = MatchState::current().headShots;
        const int resultsNow = g.bot.report().levelsWon + g.bot.report().levelsLost;
        const bool stageNow = match && match->stageClearedPanel && match->stageClearedPanel->activeSelf();
        if (counted) {
            seen.kills += std::max(0, killsNow - kills);
            seen.headShots += std::max(0, headShotsNow - headShots);
            seen.levelUps += std::max(0, int(PlayerLevel::get() - level));
            seen.games += std::max(0, resultsNow - results);
            // Perfect is judged when the win's screen (the victory screen or the stage panel) comes up.
            const bool winScreen = stageNow || (match && match->victoryScreen && match->victoryScreen->gameObject()->activeSelf());
            if (winScreen && !winShown) {
                StickmanArcherCharacter* me = match->player.get();
                HealthController* h = me ? me->health.get() : nullptr;
                if (h && h->currentHealth == h->maximumHealth) ++seen.perfect;
            }
        }
        if (stageNow && !stageShown) ++seen.stages;
        winShown = stageNow || (match && match->victoryScreen && match->victoryScreen->gameObject()->activeSelf());
        kills = killsNow;
        headShots = headShotsNow;
        results = resultsNow;
        level = PlayerLevel::get();
        stageShown = stageNow;
    }
    ClaimEvents::get().paid.remove(token);
    ASSERT_TRUE(settled()) << "the run ends inside a match, every end screen of the last one answered";
    ASSERT_GT(seen.kills, 50) << g.bot.resultLine();

    struct Check {
        Counter counter;
        int want;
    };
    for (Check c : {Check{Counter::AchievementKills, seen.kills}, Check{Counter::AchievementHeadShots, seen.headShots},
                    Check{Counter::DailyHeadShots, seen.headShots}, Check{Counter::AchievementLevelUps, seen.levelUps},
                    Check{Counter::DailyLevelUps, seen.levelUps}, Check{Counter::AchievementGamesPlayed, seen.games},
                    Check{Counter::DailyGamesPlayed, seen.games}, Check{Counter::DailyPerfectGames, seen.perfect},
                    Check{Counter::AchievementStagesCleared, seen.stages}})
        EXPECT_EQ(Counters::get(c.counter), c.want) << Counters::key(c.counter);
    EXPECT_EQ(SeasonalEvent::lanterns(), float(seen.kills)) << "a lantern per kill";

    // Every claim the run made is in the store, and nothing else is.
    const MissionTable& table = MissionTable::get();
    int tiers = 0;
    for (const AchievementRow& row : table.achievements) {
        const int stored = Achievements::tier(row) + (Achievements::finished(row) ? 1 : 0);
        EXPECT_EQ(stored, achievementClaims[row.id]) << "achievement " << row.id;
        tiers += stored;
    }
    int drawnClaimed = 0;
    for (int row = 0; row < DailyMissions::rows; ++row) {
        EXPECT_EQ(DailyMissions::claimed(row) ? 1 : 0, missionClaims[row]) << "mission row " << row;
        if (row != DailyMissions::allClearRow) drawnClaimed += missionClaims[row];
    }
    EXPECT_EQ(Counters::get(Counter::DailyAllClear), drawnClaimed);
    EXPECT_EQ(SeasonalEvent::nextMilestone(), seasonalClaims);
    // The bot went home for its rewards: some of each list.
    EXPECT_GT(tiers, 0);
    EXPECT_GT(drawnClaimed, 0);
    EXPECT_GT(seasonalClaims, 0);
}

} // namespace
