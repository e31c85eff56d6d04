// Whole matches played headless by the demo bot through the same input a finger gives.
#include <gtest/gtest.h>

#include "combat/MatchState.h"
#include "e2e/HeadlessGame.h"

#include <memory>

#include "content/AutoPlayer.h"
#include "content/MainMenu.h"
#include "content/Content.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/MatchHud.h"
#include "match/DefeatScreen.h"
#include "match/MatchController.h"
#include "match/RewardPopup.h"
#include "match/ContinueOffer.h"
#include "match/VictoryScreen.h"
#include "opponents/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdBridge.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

using Game = test::HeadlessGame;

// The frames at which enemies fell, and the result line: what a match looked like.
struct Trace {
    std::vector<int> kills;
    std::string line;
    bool operator==(const Trace&) const = default;
};

Trace playFirstLevel(uint64_t seed, int maxFrames) {
    Game g(seed);
    g.open();
    Trace t;
    int kills = 0;
    while (g.frames < maxFrames && g.bot.report().result == "running") {
        g.frame();
        if (auto* s = WaveSpawner::instance(); s && s->score != kills) {
            kills = s->score;
            t.kills.push_back(g.frames);
        }
    }
    t.line = g.bot.resultLine();
    return t;
}

TEST(AutoplayLevelTest, TheBotWinsTheFirstLevelWithinABoundAndTakesTheChest) {
    Game g(1);
    g.open();
    LogCapture log;
    while (g.frames < 6000 && g.bot.report().result == "running") g.frame();
    const auto& r = g.bot.report();
    ASSERT_EQ(r.result, "won") << g.bot.resultLine();
    EXPECT_EQ(r.level, 1);
    EXPECT_GE(r.kills, 3) << "the lessons are won by kills";
    EXPECT_GT(r.score, 0);
    EXPECT_LT(r.seconds, 100.0);
    // The bot taps the chest's take button; the level moves on.
    for (int f = 0; f < 900 && PlayerLevel::get() < 2; ++f) g.frame();
    EXPECT_FLOAT_EQ(PlayerLevel::get(), 2);
    for (int f = 0; f < 70; ++f) g.frame(); // the screen follows a second after the payment
    EXPECT_TRUE(MatchController::instance()->victoryScreen->gameObject()->activeSelf());
    EXPECT_FALSE(log.contains(LogLevel::Error, "")) << "no error line";
}

TEST(AutoplayLevelTest, TheSameSeedReplaysTheSameMatchAndAnotherSeedPlaysAnother) {
    Trace a = playFirstLevel(42, 6000);
    Trace b = playFirstLevel(42, 6000);
    Trace c = playFirstLevel(43, 6000);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_FALSE(a.line.empty());
    EXPECT_NE(a.kills, c.kills) << a.line << " / " << c.line;
}

TEST(AutoplayLevelTest, TenLevelsInARowThroughReloadsKeepTheirInvariants) {
    Game g(7);
    g.bot.playOn = true;
    g.open();
    LogCapture log;
    MatchController* seen = nullptr;
    int matches = 0;
    float levelAtStart = PlayerLevel::get();
    size_t baseline = 0;
    int wins = 0;
    const int limit = 10 * 5400; // a minute and a half of play per level at most
    while (g.frames < limit && wins < 10) {
        g.frame();
        ASSERT_GE(Wallet::get().coins(), 0);
        MatchController* psc = MatchController::instance();
        if (!psc || psc == seen) continue;
        // A new match: the level rose by one after a win and stayed after a loss.
        seen = psc;
        float level = PlayerLevel::get();
        if (matches > 0) {
            int wonNow = g.bot.report().levelsWon;
            EXPECT_FLOAT_EQ(level, levelAtStart + float(wonNow - wins)) << "match " << matches;
            wins = wonNow;
        }
        levelAtStart = level;
        g.frame();
        size_t objects = Game::sceneObjects();
        // The first level is the lesson (an archer is there from the start); the rest open alike.
        if (matches == 1) baseline = objects;
        if (matches > 1) {
            EXPECT_EQ(objects, baseline) << "objects after reload " << matches;
        }
        ++matches;
    }
    EXPECT_EQ(wins, 10) << g.bot.resultLine() << " after " << g.frames << " frames";
    EXPECT_FLOAT_EQ(PlayerLevel::get(), 11);
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

} // namespace

namespace {

// A lost level 2 without the coins for a continue: the bot holds its fire, the enemies' arrows
// kill it, it refuses the offer and reaches defeat.
TEST(AutoplayEndScreensTest, ALostSecondLevelShowsTheOfferWhichTheBotRefusesThenDefeat) {
    Game g(5);
    g.bot.holdFire = true;
    PlayerLevel::set(2);
    TutorialProgress::setStep(TutorialStep::Finished);
    g.open();
    const int coins = Wallet::get().coins();
    ASSERT_LT(coins, ContinueOffer::priceFor(2));
    LogCapture log;
    bool offered = false;
    int diedAt = -1;
    MatchController* psc = nullptr;
    while (g.frames < 60 * 240 && !MatchState::current().lost) {
        g.frame();
        if (!psc && MatchController::instance() && MatchController::instance()->player)
            psc = MatchController::instance();
        if (psc && diedAt < 0 && !psc->player->alive()) diedAt = g.frames;
        if (ContinueOffer* o = ContinueOffer::instance(); o && o->offerOpen()) offered = true;
    }
    ASSERT_TRUE(MatchState::current().lost) << g.bot.resultLine();
    ASSERT_NE(psc, nullptr);
    EXPECT_FALSE(MatchState::current().won) << "nothing won the level for a player who never shot";
    EXPECT_TRUE(offered);
    ASSERT_GE(diedAt, 0);
    EXPECT_LT(g.frames - diedAt, 60 * 6) << "refused at once, not left to run out";
    EXPECT_TRUE(psc->defeatScreen->gameObject()->activeSelf());
    EXPECT_EQ(Wallet::get().coins(), coins) << "no coins were collected nor spent";
    EXPECT_EQ(g.bot.report().result, "lost");
    EXPECT_EQ(g.bot.report().kills, 0);
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

// A won level with adverts on: the bot opens the chest, takes its video multiplier, is paid
// once, the stored level rises by one and the bot goes on to the next level.
TEST(AutoplayEndScreensTest, AWonLevelPaysTheMultipliedChestOnceAndTheBotGoesOn) {
    Game g(11);
    g.bot.playOn = true;
    PlayerLevel::set(2);
    TutorialProgress::setStep(TutorialStep::Finished);
    GameObject::create("Bridge")->addComponent<AdBridge>()->testGame = true;
    g.open();
    LogCapture log;
    int paidBefore = -1, mult = 0;
    MatchController* won = nullptr;
    while (g.frames < 20000 && PlayerLevel::get() < 3) {
        g.frame();
        RewardPopup* chest = MatchController::instance() ? MatchController::instance()->bossChest.get() : nullptr;
        if (chest && chest->gameObject()->activeSelf() && paidBefore < 0) {
            paidBefore = Wallet::get().coins();
            won = MatchController::instance();
        }
        if (chest) mult = chest->chestMultiplier;
    }
    ASSERT_FLOAT_EQ(PlayerLevel::get(), 3) << g.bot.resultLine();
    ASSERT_NE(won, nullptr);
    int bonus = MatchController::bossChestBonus(2, false);
    EXPECT_EQ(won->chestBonus, bonus * mult) << "the video multiplied the chest";
    EXPECT_EQ(Wallet::get().coins(), paidBefore + bonus * mult);
    // The victory screen, then the bot's next tap starts level 3 in a fresh scene.
    for (int f = 0; f < 900 && MatchController::instance() == won; ++f) g.frame();
    EXPECT_NE(MatchController::instance(), won) << "the bot went on";
    EXPECT_FLOAT_EQ(PlayerLevel::get(), 3) << "raised once";
    EXPECT_EQ(Wallet::get().coins(), paidBefore + bonus * mult) << "paid once";
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

} // namespace
