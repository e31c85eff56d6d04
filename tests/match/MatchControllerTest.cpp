// The match controller and the match state: reward points, deaths and continues, the boss
// announcement and chest, pickup boxes and the HUD's pause.
#include <gtest/gtest.h>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "match/RewardBox.h"
#include "match/CountupController.h"
#include "match/DefeatScreen.h"
#include "match/MatchFixture.h"
#include "match/RewardPopup.h"
#include "match/ContinueOffer.h"
#include "match/VictoryScreen.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "progression/ArcherCard.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"
#include "util/DeveloperKeys.h"

using namespace game;

namespace {

// Checks the static rule functions by themselves; no match is opened, so a failure here points to
// a table or formula and not to the scene.
TEST(MatchRules, TablesOfTheEndOfAMatch) {
    // The two plain values fit 60 plus 15 per level: 60 + 150 = 210 on level 10 and 60 + 15 = 75
    // on level 1. The flag adds another 75 on level 10.
    EXPECT_EQ(MatchController::bossChestBonus(10, false), 210);
    EXPECT_EQ(MatchController::bossChestBonus(10, true), 285);
    EXPECT_EQ(MatchController::bossChestBonus(1, false), 75);
    struct Offer {
        int draw, collected;
        const char* caption;
        int extra;
    };
    // The draw picks the multiplier, with edges checked at 10/11 and 80/81. The extra is the
    // collected amount times the multiplier less one, so both together make up the caption: 12
    // collected at x3 gives 24 more, 36 in all. Nothing collected gives nothing extra.
    for (Offer o : {Offer{1, 12, "x2", 12}, Offer{10, 12, "x2", 12}, Offer{11, 12, "x3", 24}, Offer{35, 12, "x3", 24},
                    Offer{41, 12, "x4", 36}, Offer{80, 12, "x4", 36}, Offer{81, 12, "x5", 48}, Offer{100, 0, "x5", 0}}) {
        auto got = MatchController::defeatOffer(o.draw, o.collected);
        EXPECT_EQ(got.caption, o.caption) << o.draw;
        EXPECT_EQ(got.extra, o.extra) << o.draw;
    }
    struct Coins {
        int draw, level, box, gift;
    };
    // Draw and level together set the amount: on level 3 a box pays 3 for draw 55 and 9 for draw
    // 90. Draw 95 is the last that pays coins; 96 gives 0 from both functions.
    for (Coins c : {Coins{55, 3, 3, 30}, Coins{70, 200, 300, 4000}, Coins{90, 3, 9, 90}, Coins{96, 3, 0, 0},
                    Coins{1, 500, 150, 2000}, Coins{95, 1000, 450, 10000}}) {
        EXPECT_EQ(MatchHud::boxCoins(c.draw, c.level), c.box) << c.draw << " " << c.level;
        EXPECT_EQ(MatchHud::giftCoins(c.draw, c.level), c.gift) << c.draw << " " << c.level;
    }
    EXPECT_EQ(CountupController::format(0), "00:00");
    // 754 seconds are 12 x 60 + 34; the fraction is cut off, as rounding would show 12:35.
    EXPECT_EQ(CountupController::format(754.9f), "12:34");
    // Hours are written without a leading zero, minutes and seconds with one.
    EXPECT_EQ(TimeToDayEndController::format(3 * 3600 + 4 * 60 + 5), "3:04:05");
}

// Levels count from 1, so level 1 reads entry 0. The table is used only while the level is below
// its length: with three entries, level 3 already gets the fixed 6 and not the 5. An empty table
// gives 6 as well.
TEST(MatchRules, ProgressTargetsComeFromTheTableAndSixPastItsEnd) {
    const std::vector<float> table{3, 4, 5};
    EXPECT_FLOAT_EQ(MatchHud::targetFor(table, 1), 3);
    EXPECT_FLOAT_EQ(MatchHud::targetFor(table, 2), 4);
    EXPECT_FLOAT_EQ(MatchHud::targetFor(table, 3), 6) << "the level equals the table's length";
    EXPECT_FLOAT_EQ(MatchHud::targetFor(table, 90), 6);
    EXPECT_FLOAT_EQ(MatchHud::targetFor({}, 1), 6);
}

// Has no set-up of its own: each test opens the match itself, because the level decides which
// rules apply.
class MatchControllerTest : public test::MatchTest {};

// With no archer panel in the scene the player's archer still fights with its own card: base
// values at upgrade level 0, and what the stored upgrade level adds.
TEST_F(MatchControllerTest, ThePlayersArcherFightsWithItsStoredCardsHealthAndDamage) {
    for (int level : {0, 3}) {
        // The upgrade level is stored before the match opens, so that the new archer is created
        // with it.
        Prefs::setInt(ArcherCard::levelKey(0), level);
        openMatch(5, 10, 0, false);
        StickmanArcherCharacter* me = player();
        ASSERT_NE(me, nullptr);
        step(2);
        const ArcherCard::Stats card = ArcherCard::statsFor(me->weaponID);
        ASSERT_EQ(card.level, level);
        EXPECT_FLOAT_EQ(me->health->maximumHealth, card.health) << level;
        EXPECT_FLOAT_EQ(me->health->currentHealth, card.health) << level;
        EXPECT_FLOAT_EQ(me->shotDamage, card.shotDamage) << level;
    }
    EXPECT_EQ(player()->weaponID, 0) << "the starter archer";
    // The last pass leaves an archer of upgrade level 3 in play. The loop compares the archer with
    // the card; these fixed numbers also catch a change in the card itself: 10 + 2 + 2 + 3 = 17
    // health.
    EXPECT_FLOAT_EQ(player()->health->maximumHealth, 10 + 2 + 2 + 3);
    EXPECT_FLOAT_EQ(player()->shotDamage, 3) << "1.5 x 1.9 = 2.85, rounded";
}

// Milestone k lies between 30(k - 1) and 30k - 1, so the bands never overlap and the points always
// rise. The second must also be at least 15 above the first: with 29 first, it lies in 44 to 59.
// From the third on the band alone decides, since 29 + 15 is below 60.
TEST_F(MatchControllerTest, RewardPointsRiseThroughThirtyPointBands) {
    openMatch(2, 10, 0, false);
    for (uint64_t seed : {1u, 7u, 99u, 12345u}) {
        // Fixed seeds make the random points repeatable, so a failing band can be reproduced.
        Random::global().seed(seed);
        std::vector<int> pts = MatchController::makeRewardPoints();
        ASSERT_EQ(pts.size(), 51u);
        // Entry 0 is only a filler; the milestones begin at index 1, which is also where the
        // pickup test reads its first one.
        EXPECT_EQ(pts[0], -1);
        EXPECT_GE(pts[1], 11);
        EXPECT_LE(pts[1], 29);
        for (int k = 2; k <= 50; ++k) {
            EXPECT_GE(pts[size_t(k)], std::max(pts[1] + 15, 30 * (k - 1))) << k;
            EXPECT_LE(pts[size_t(k)], 30 * k - 1) << k;
        }
    }
}

TEST_F(MatchControllerTest, AScoreMilestoneDropsAPickupOnlyWhileTheBagRunsLow) {
    openMatch(2, 10, 0, false);
    MatchController* m = match();
    int milestone = m->rewardScorePoints()[1];
    int drops = 0;
    // The listener stays attached for the whole match, so the counter it raises is set back to 0
    // for every case.
    m->rewardDrop.add([&](int) { ++drops; });
    struct Case {
        int health, shield, superArrow, rainbow;
        bool drops;
    };
    // Two kinds at 0 are enough for a drop even with 9 of each of the others, while a single kind
    // down to 4 is not.
    for (Case c : {Case{0, 0, 9, 9, true}, Case{4, 9, 9, 9, false}, Case{9, 9, 9, 9, false}, Case{1, 1, 1, 1, true}}) {
        Inventory& owned = Inventory::get();
        owned.add(ItemKind::Health, c.health - owned.count(ItemKind::Health));
        owned.add(ItemKind::Shield, c.shield - owned.count(ItemKind::Shield));
        owned.add(ItemKind::SuperArrow, c.superArrow - owned.count(ItemKind::SuperArrow));
        owned.add(ItemKind::Rainbow, c.rainbow - owned.count(ItemKind::Rainbow));
        // Putting the score back to 0 lets every case cross the same milestone again within one
        // match.
        m->score = 0;
        drops = 0;
        // Stops one point short to show that nothing drops early; the single point after it lands
        // exactly on the milestone.
        m->addScore(milestone - 1);
        EXPECT_EQ(drops, 0);
        m->addScore(1);
        EXPECT_EQ(drops, c.drops ? 1 : 0) << c.health << c.shield << c.superArrow << c.rainbow;
    }
    MatchState::current().scoring = false;
    m->score = 0;
    m->addScore(milestone);
    EXPECT_EQ(m->score, 0) << "no score outside a match";
}

// Each delay is checked from both sides, shortly before and shortly after 1.5 s. Every openMatch
// starts afresh, so the pointers to the archer and the offer are fetched again after it.
TEST_F(MatchControllerTest, TheFirstLevelRespawnsWhileLaterLevelsOfferOneContinueThenDefeat) {
    // Level 1: a new archer 1.5 s after every death, with the revival shield; never a defeat.
    openMatch(1, 10, 0, false);
    StickmanArcherCharacter* first = player();
    ASSERT_NE(first, nullptr);
    // Two deaths in a row show that level 1 does not use up its revival, unlike the single
    // continue later on.
    for (int death = 0; death < 2; ++death) {
        StickmanArcherCharacter* before = player();
        before->die(nullptr, {0, 0});
        seconds(1.4f);
        EXPECT_EQ(player(), before);
        seconds(0.3f);
        // A different pointer means that a new archer took the place of the dead one, which was
        // not revived itself.
        ASSERT_NE(player(), before) << "death " << death;
        EXPECT_TRUE(player()->alive());
        EXPECT_FALSE(MatchState::current().lost);
        EXPECT_FALSE(match()->continueOffer->gameObject()->activeSelf());
    }

    // Level 2: the continue offer 1.5 s after the first death; letting it run out loses.
    openMatch(2, 10, 0, false);
    player()->die(nullptr, {0, 0});
    seconds(1.4f);
    ContinueOffer* offer = match()->continueOffer.get();
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(MatchState::current().lost);
    // Nobody answers the offer, so its countdown ends within this wait and the defeat follows
    // without another delay.
    seconds(10.1f);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_TRUE(MatchState::current().lost);
    EXPECT_TRUE(match()->defeatScreen->gameObject()->activeSelf()) << "at once, when the offer runs out";
    EXPECT_FALSE(match()->defeatVideoButton->activeSelf()) << "no video for a match that collected nothing";
    // A defeat counts as a played match.
    EXPECT_EQ(Prefs::getInt("Playgame", 0), 1);
    EXPECT_EQ(Prefs::getInt("AchievementTryHard", 0), 1);

    // Level 2 again: buy the continue, get a new archer; the second death goes to defeat.
    openMatch(2, 10, 0, false);
    Wallet::get().addCoins(500);
    player()->die(nullptr, {0, 0});
    seconds(1.6f);
    offer = match()->continueOffer.get();
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    StickmanArcherCharacter* dead = player();
    offer->buyWithCoins();
    step(2);
    // The exact remainder of 20 also relies on the wallet being empty before the 500 coins were
    // added.
    EXPECT_EQ(Wallet::get().coins(), 500 - 480) << "a continue on level 2 costs 480";
    ASSERT_NE(player(), dead);
    EXPECT_TRUE(player()->alive());
    seconds(1);
    player()->die(nullptr, {0, 0});
    seconds(1.4f);
    // The second death waits the same 1.5 s, but leads straight to the defeat screen.
    EXPECT_FALSE(match()->defeatScreen->gameObject()->activeSelf());
    EXPECT_FALSE(offer->gameObject()->activeSelf()) << "one continue per match";
    seconds(0.2f);
    EXPECT_TRUE(match()->defeatScreen->gameObject()->activeSelf());
    EXPECT_TRUE(MatchState::current().lost);
}

TEST_F(MatchControllerTest, AFullBarAnnouncesTheBossWhoArrivesTwoSecondsLaterWithItsBar) {
    openMatch(30, 10, 0, false); // past the short start of the table: target 8
    MatchHud* gc = MatchHud::instance();
    // The test sets its own target so that three steps of 2 fill the bar exactly: 2 and 4 leave
    // the boss phase off, 6 turns it on.
    gc->progressTarget = 6;
    for (int boom = 1; boom <= 3; ++boom) {
        MatchState::current().progress += 2;
        gc->updateProgressBar();
        EXPECT_EQ(MatchState::current().bossPhase, boom == 3) << "spawn " << boom;
    }
    EXPECT_TRUE(MatchState::current().spawnBlocked);
    EXPECT_TRUE(gc->bossBanner->activeSelf());
    // The 1.9 s and the 0.2 s after it bracket the arrival at two seconds; until then the boss
    // list stays empty although the phase has begun.
    seconds(1.9f);
    EXPECT_TRUE(MatchState::current().bosses.empty());
    seconds(0.2f);
    ASSERT_EQ(MatchState::current().bosses.size(), 1u);
    EXPECT_TRUE(gc->bossMarker->activeSelf());
    // Gives the health bar time to be full before it is read.
    seconds(0.6f);
    EXPECT_FLOAT_EQ(gc->bossHealthBar->fillAmount, 1);
    StickmanArcherCharacter* boss = MatchState::current().bosses[0].get();
    // Half the maximum is taken away and the bar is read with no step in between, so it has to
    // follow the health change itself.
    boss->health->addHealth(-boss->health->maximumHealth / 2);
    EXPECT_NEAR(gc->bossHealthBar->fillAmount, 0.5f, 0.01f);
    boss->die(nullptr, {0, 0});
    step();
    EXPECT_FLOAT_EQ(gc->bossHealthBar->fillAmount, 0) << "with its one boss gone the bar is empty";
    EXPECT_TRUE(MatchState::current().won);
}

// Follows the whole chain on level 10: the chest opens, the notice is taken, the bonus is paid,
// the level goes from 10 to 11 and the victory screen opens. Each wait runs slightly past the
// stage it covers.
TEST_F(MatchControllerTest, TheBossChestPaysItsBonusRaisesTheLevelAndOpensTheVictoryScreen) {
    openMatch(10, 10, 0, false);
    int coins = Wallet::get().coins();
    MatchHud::instance()->dropBossChest({100, -150, 0});
    seconds(4.1f); // the chest opens by itself
    // The same amount as bossChestBonus(10, false).
    EXPECT_EQ(match()->chestBonus, 210);
    seconds(2);
    Button* take = nullptr;
    // The notice's button is searched for by name among all buttons, and only after the chest has
    // opened.
    for (Button* b : GameObject::findObjectsOfType<Button>())
        if (b->gameObject()->name() == "BtnTake") take = b;
    ASSERT_NE(take, nullptr);
    take->click();
    seconds(2.1f); // the notice pays
    EXPECT_EQ(Wallet::get().coins(), coins + 210);
    EXPECT_FLOAT_EQ(PlayerLevel::get(), 11);
    seconds(1.1f);
    EXPECT_TRUE(match()->victoryScreen->gameObject()->activeSelf());
    // 10 is not a multiple of 4, so the stage panel must stay closed.
    EXPECT_FALSE(match()->stageClearedPanel->activeSelf());
}

TEST_F(MatchControllerTest, TheFirstFinishedMatchEndsTheTutorialWithoutCountingAsPlayed) {
    openMatch(1, 6, 0, false); // past level 1 a new tutorial counts as finished already
    ASSERT_EQ(TutorialProgress::step(), TutorialStep::FirstShot) << "the unfinished lesson starts over";
    // The first call finds the tutorial unfinished and only ends it, leaving Playgame at 0. The
    // second call finds it finished and counts the match, which also earns Perfect.
    match()->showVictoryScreen();
    EXPECT_EQ(TutorialProgress::step(), TutorialStep::Finished);
    EXPECT_EQ(Prefs::getInt("Playgame", 0), 0);
    match()->showVictoryScreen();
    EXPECT_EQ(Prefs::getInt("Playgame", 0), 1);
    EXPECT_EQ(Prefs::getInt("Perfect", 0), 1) << "the archer is unhurt";
}

TEST_F(MatchControllerTest, EveryFourthLevelEndsInTheStagePanel) {
    openMatch(8, 10, 0, false);
    // The chest is paid directly here without being dropped and opened, so the test sets the bonus
    // itself.
    MatchController::instance()->chestBonus = 180;
    match()->bossChest->payChest(180);
    seconds(1.1f);
    EXPECT_TRUE(match()->stageClearedPanel->activeSelf());
    EXPECT_FALSE(match()->victoryScreen->gameObject()->activeSelf());
    // The level still rises from 8 to 9; only the closing screen differs, as 8 is a multiple of 4.
    EXPECT_FLOAT_EQ(PlayerLevel::get(), 9);
}

TEST_F(MatchControllerTest, AFourthBoxPushesTheOldestOutAndBoxesVanishWhenTheMatchIsDecided) {
    openMatch(3, 10, 0, false);
    MatchHud* gc = MatchHud::instance();
    // The boxes are dropped at x = 0, 60, 120 and 180. Only three may lie there, so the fourth
    // removes the one at 0 and the list then starts with 60.
    for (int i = 0; i < 4; ++i) gc->dropRewardBox({float(i) * 60, 0, 0});
    ASSERT_EQ(gc->droppedBoxes.size(), 3u);
    EXPECT_FLOAT_EQ(gc->droppedBoxes[0]->transform()->position().x, 60) << "the first one went";
    step(2);
    // The list and the scene must agree: the box pushed out is gone as an object too, not just as
    // an entry.
    EXPECT_EQ(GameObject::findObjectsOfType<RewardBox>().size(), 3u);
    MatchState::current().won = true;
    step(2);
    EXPECT_TRUE(GameObject::findObjectsOfType<RewardBox>().empty());
}

// What a box holds is random, so the test accepts either result: coins at once, or the gift panel
// with nothing paid yet.
TEST_F(MatchControllerTest, APickupBoxPaysOnceAndIgnoresLaterTaps) {
    openMatch(3, 10, 0, false);
    MatchHud* gc = MatchHud::instance();
    gc->dropRewardBox({0, 0, 0});
    step();
    RewardBox* box = GameObject::findObjectOfType<RewardBox>();
    ASSERT_NE(box, nullptr);
    int coins = Wallet::get().coins();
    box->claim();
    int paid = Wallet::get().coins() - coins;
    if (paid == 0) {
        EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the gift panel pauses the match";
        gc->closeGiftPanel();
    } else {
        // These are the box amounts for level 3.
        EXPECT_TRUE(paid == 3 || paid == 6 || paid == 9) << paid;
    }
    // The second tap follows with no step in between; the wallet may differ only by the first
    // payment.
    box->claim();
    EXPECT_EQ(Wallet::get().coins() - coins, paid);
    EXPECT_TRUE(gc->droppedBoxes.empty());
}

TEST_F(MatchControllerTest, DeveloperKeysClearTheFieldOnlyWhenSwitchedOnAndSpaceAlwaysPauses) {
    openMatch(3, 10, 0, false);
    ASSERT_NE(spawnNow(), nullptr);
    ASSERT_NE(spawnNow(), nullptr);
    Prefs::setInt("Coin", 1234);
    // The pass with the keys off has to come first: it leaves both enemies alive for the second
    // pass to clear.
    for (bool on : {false, true}) {
        DeveloperKeys::enable(on);
        for (Key k : {Key::F2, Key::F12}) {
            // A key is held for one step and then released for one, so that each round counts as a
            // new press.
            engine->input().pushKey(k, true);
            step();
            engine->input().pushKey(k, false);
            step();
            if (k == Key::F2) {
                EXPECT_EQ(livingEnemies().empty(), on) << "developer keys on: " << on;
            }
        }
        step(2);
        // 1234 was stored as an easily recognised amount; it and the level must survive both keys
        // in both passes.
        EXPECT_EQ(Prefs::getInt("Coin", 0), 1234) << "no key touches the saved data";
        EXPECT_FLOAT_EQ(PlayerLevel::get(), 3);
    }
    DeveloperKeys::enable(false);
    step();
    ASSERT_NE(MatchHud::instance(), nullptr);
    // Space toggles: the first press stops time and the second starts it again, here with the
    // developer keys off.
    for (float scale : {0.f, 1.f}) {
        engine->input().pushKey(Key::Space, true);
        step();
        engine->input().pushKey(Key::Space, false);
        step();
        EXPECT_FLOAT_EQ(Time::timeScale(), scale);
    }
}

TEST_F(MatchControllerTest, TheTwoStickmanSplitPutsASpawnerOnEachPlaceholder) {
    openMatch(3, 10, 0, false);
    // Builds the two placeholders by hand under the playing canvas, so the split has known
    // positions to work with.
    GameObject* two = GameObject::createRect("TwoAutomaticStickman", GameObject::findByName("PlayingCanvas"));
    GameObject* p0 = GameObject::createRect("Area0", two);
    p0->rectTransform()->setAnchoredPosition({-100, -90});
    GameObject* p1 = GameObject::createRect("Area1", two);
    p1->rectTransform()->setAnchoredPosition({300, -90});
    step();
    match()->splitIntoTwoSpawners();
    step(2);
    std::vector<float> xs;
    for (auto* s : GameObject::findObjectsOfType<WaveSpawner>())
        if (s->gameObject()->parent() == two) xs.push_back(s->transform()->position().x);
    // The order in which objects are found is not relied on, so the positions are sorted before
    // they are compared.
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], -100);
    EXPECT_FLOAT_EQ(xs[1], 300);
    // The old spawner's object stays in the scene and loses just its WaveSpawner component, while
    // the placeholders are removed.
    EXPECT_EQ(GameObject::findByName("StickmanSpawner")->getComponent<WaveSpawner>(), nullptr);
    EXPECT_EQ(GameObject::findByName("Area0", true), nullptr);
    WaveSpawner* live = spawner();
    ASSERT_NE(live, nullptr);
    live->spawnStickarcher();
    EXPECT_EQ(live->newStickmanTransform->parent(), live->gameObject()) << "the clones spawn their own archers";
}

TEST_F(MatchControllerTest, TheGiftPanelPausesShowsOneGiftAndClosingPaysNothing) {
    openMatch(3, 10, 0, false);
    MatchHud* gc = MatchHud::instance();
    int coins = Wallet::get().coins();
    // The gift is drawn at random, so twenty rounds give both coins and items a chance to appear.
    for (int round = 0; round < 20; ++round) {
        gc->openGiftPanel();
        EXPECT_FLOAT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(gc->giftPanel->activeSelf());
        int shown = 0;
        // Each active icon adds 1 to the sum, so two icons shown at once would fail as surely as
        // none.
        for (auto& icon : gc->giftItemIcons) shown += icon->activeSelf();
        EXPECT_EQ(shown, 1);
        // Icon 4 stands for coins, which come with draws up to 95; above that one of the other
        // icons is shown.
        EXPECT_EQ(gc->giftItemIcons[4]->activeSelf(), gc->giftDraw <= 95);
        if (gc->giftDraw <= 95) {
            EXPECT_EQ(gc->giftCoinAmount, MatchHud::giftCoins(gc->giftDraw, 3));
        }
        gc->ClaimGift(); // no video to be had here
        EXPECT_TRUE(gc->giftPanel->activeSelf()) << "a skipped video leaves the panel open";
        gc->closeGiftPanel();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(gc->giftPanel->activeSelf());
    }
    // Compared once after all rounds, so a payment in any of them would show up.
    EXPECT_EQ(Wallet::get().coins(), coins);
}

TEST_F(MatchControllerTest, ThePauseButtonStopsTimeAndResumeStartsItAgain) {
    openMatch(3, 10, 0, false);
    // Finds a button by its object's name and gives null if there is none. It searches anew on
    // every call, so it also sees buttons that appear later.
    auto find = [](const char* name) -> Button* {
        for (Button* b : GameObject::findObjectsOfType<Button>())
            if (b->gameObject()->name() == name) return b;
        return nullptr;
    };
    ASSERT_NE(find("PauseButton"), nullptr);
    find("PauseButton")->click();
    step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    GameObject* menu = GameObject::findByName("PauseMenu", true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeSelf());
    find("BtnResume")->click();
    // Steps still run while the time scale is 0, so the menu can react and time can start again.
    step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(menu->activeSelf());
}

} // namespace
