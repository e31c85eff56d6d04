// What the match hands on to the services and the menu: the chest's level-up, the level-start
// reports of a replay, the idle advert's start, the no-connection popup.
#include <gtest/gtest.h>

#include "content/Boot.h"
#include "combat/DragConsoleController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "platform/render/Image.h"
#include "combat/StickmanArcherController.h"
#include "match/ContinueOffer.h"
#include "match/MatchAds.h"
#include "platform/core/RectTransform.h"
#include "match/MatchFixture.h"
#include "match/RewardPopup.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTween.h"
#include "progression/Counters.h"
#include "progression/Wallet.h"
#include "services/AdBridge.h"
#include "services/NoConnectionPopup.h"
#include "services/ScreenTexts.h"
#include "services/ServiceObjects.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

// Plays matches through the fixture and checks what reaches the log, the counters, the popups, the
// wallet label and the menu. withServices builds the service objects, and tests that read adverts
// or events call it before opening a match, while LogCapture collects the log text that events()
// searches. MenuBackTest reuses this setup on the menu before a match starts. ShootingLoopTest
// needs only the match itself and steps it frame by frame to follow arrows, the drag console and
// the boss bar.
class MatchWiringTest : public test::MatchTest {
protected:
    // The services as the boot leaves them, with adverts off so every advert closes at once.
    void withServices() {
        services::createServiceObjects();
        step(2);
        ASSERT_NE(AdBridge::instance(), nullptr);
        AdBridge::instance()->testGame = true;
    }
    // The closing quote is part of the search, so events("2") counts the event 2 but not 20 or 2x.
    size_t events(const std::string& name) const { return log.count("\"event\":\"" + name + "\""); }
    LogCapture log;
};

TEST_F(MatchWiringTest, TheChestLevelsUpThroughTheOneRoutineWithItsEventAndCounters) {
    struct Case {
        int level, tutorial;
        const char* event; // the level-number event, or nothing
        int counters;
    };
    // Level 10 becomes 11 and logs "11", while 16 becomes 17 and logs no number. The last row is
    // still inside the tutorial, at step 6: it logs "2" but leaves both level-up counters at 0.
    const Case cases[] = {{10, 10, "11", 1}, {19, 10, "20", 1}, {16, 10, nullptr, 1}, {1, 6, "2", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The store is wiped for each row, since the counters are compared with absolute values
        // and would otherwise add up from row to row.
        Prefs::deleteAll();
        withServices();
        openMatch(c.level, c.tutorial, 0, false);
        // Drops what opening the match logged, so the counts below cover the chest alone.
        log.clear();
        match()->chestBonus = 150;
        match()->bossChest->payChest(150);
        EXPECT_FLOAT_EQ(PlayerLevel::get(), float(c.level + 1));
        // c.event only decides between one and none; the name searched for is built from the new
        // level.
        EXPECT_EQ(events(std::to_string(c.level + 1)), c.event ? 1u : 0u);
        EXPECT_EQ(Counters::get(Counter::DailyLevelUps), c.counters);
        EXPECT_EQ(Counters::get(Counter::AchievementLevelUps), c.counters);
        // The completion event carries the level just won, not the one the chest raised the player
        // to.
        EXPECT_EQ(events("level_complete_" + AdBridge::levelSuffix(c.level)), 1u);
    }
}

TEST_F(MatchWiringTest, AReplayLogsItsStartOnceAndALevelsFirstPlayIsNoRetry) {
    withServices();
    openMatch(3, 10, 0, false);
    EXPECT_EQ(events("level_start_003"), 1u);
    // Won: the chest raised the level, and the victory screen's replay plays level 4 for the first time.
    match()->chestBonus = 150;
    // The level goes up here, before the replay, which is why the second start is logged as 004
    // and not as another 003.
    match()->bossChest->payChest(150);
    seconds(1.2f);
    match()->BtnReplay();
    seconds(1);
    // The replay may come up on the menu or already in play. PlayGame is pressed only in the first
    // case, as a second press could start the match twice and spoil the count.
    if (MainMenuController* menu = MainMenuController::instance(); menu && !MatchPhase::current().playing) menu->PlayGame();
    step(2);
    EXPECT_EQ(events("level_start_004"), 1u);
    // No closing quote here: the bare prefix matches a retry of whichever level.
    EXPECT_EQ(log.count("level_retry_"), 0u);
    EXPECT_EQ(log.count("\"event\":\"start_level\""), 2u) << "the first play and the replay";
}

TEST_F(MatchWiringTest, TheMatchStartsTheIdleAdvertsClock) {
    withServices();
    // Read before the match opens, so the flag's later change can only come from opening it.
    EXPECT_FALSE(AdBridge::instance()->isLoadGameSuccess);
    openMatch(3, 10, 0, false);
    EXPECT_TRUE(AdBridge::instance()->isLoadGameSuccess);
}

TEST_F(MatchWiringTest, TheChestRevealAndTheDefeatScreenRaiseTheNoConnectionPopupOffline) {
    // Replaces the connection test with one that always reports offline, so the result does not
    // depend on the machine's network.
    NoConnectionPopup::hasNoInternet() = [] { return true; };
    // This test does not run withServices, so it builds the popup itself.
    content::buildInternetPopup();
    openMatch(5, 10, 0, false);
    NoConnectionPopup* popup = NoConnectionPopup::instance();
    ASSERT_NE(popup, nullptr);
    // Switched on only after the match has opened; the popup must still be down at that point for
    // the chest to be what raises it.
    popup->checkInternet = true;
    EXPECT_FALSE(popup->shown());
    match()->showBossChest();
    seconds(3);
    EXPECT_TRUE(popup->shown()) << "the chest's buttons came up offline";
    // Hidden and confirmed gone, so that the second showing has to come from the defeat screen and
    // is not left over from the chest.
    popup->Hide();
    seconds(1);
    ASSERT_FALSE(popup->shown());
    match()->gameOver(0);
    seconds(2);
    EXPECT_TRUE(popup->shown()) << "the defeat screen came up offline";
}

TEST_F(MatchWiringTest, TheHudCoinsFollowTheWallet) {
    // Added before the match opens, so the first reading checks the label's opening value. The
    // later 1234 arrives in a running match and must give 300 + 1234 = 1534.
    Wallet::get().addCoins(300);
    openMatch(3, 10, 0, false);
    GameObject* hud = GameObject::findByName("Wallet", true);
    ASSERT_NE(hud, nullptr);
    Text* coins = hud->find("Coins/Value")->getComponent<Text>();
    seconds(1);
    EXPECT_EQ(coins->text, "300");
    Wallet::get().addCoins(1234);
    seconds(2);
    EXPECT_EQ(coins->text, "1534");
}

TEST_F(MatchWiringTest, EveryFifthMatchPlayedOffersTheRatingUntilThePlayerHasRated) {
    struct Case {
        int playedBefore;
        bool rated, won, offered;
    };
    // The match being played counts too: 4 before makes this the fifth and 9 the tenth, so both
    // offer the rating, lost or won. 5 and 3 lead to the sixth and fourth, which do not. The last
    // two rows land on 5 and 15 but the player has already rated.
    const Case cases[] = {{4, false, false, true}, {9, false, true, true}, {5, false, false, false},
                          {3, false, true, false}, {4, true, false, false}, {14, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playedBefore << (c.rated ? " rated" : "") << (c.won ? " won" : " lost"));
        Prefs::deleteAll();
        Counters::set(Counter::AchievementGamesPlayed, c.playedBefore);
        Prefs::setInt(MainMenuController::rateKey, c.rated ? 1 : 0);
        openMatch(3, 10, 0, false);
        MainMenuController* menu = MainMenuController::instance();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->PanelRate);
        if (c.won) match()->showVictoryScreen();
        else match()->showDefeatScreen();
        // The result screen is what adds the match to the counter, so the rating panel is judged
        // after it.
        step(2);
        EXPECT_EQ(Counters::get(Counter::AchievementGamesPlayed), c.playedBefore + 1);
        EXPECT_EQ(menu->PanelRate->activeInHierarchy(), c.offered);
    }
}

TEST_F(MatchWiringTest, TheResultScreensWayToTheStartMenuOpensTheStartScene) {
    openMatch(3, 10, 0, false);
    match()->toStartMenu();
    step(3);
    EXPECT_EQ(engine->scenes().activeScene().name, "StartScene");
}

TEST_F(MatchWiringTest, TheMenuAndTheMatchSpeakTheLanguagePickedOnTheMenu) {
    struct Case {
        int language;
        const char* play;
        const char* music;
        const char* level;
    };
    const Case cases[] = {{0, "PLAY", "Music", "Level : 4"}, {1, "JOUER", "Musique", "Niveau : 4"},
                          {3, "ИГРАТЬ", "Музыка", "Уровень: 4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Prefs::setInt(ScreenTexts::languageKey, c.language);
        // The texts are reloaded after the language is stored and before the scene loads, so the
        // labels are filled from the new language.
        ScreenTexts::get().reload(true);
        PlayerLevel::set(4);
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(2);
        auto textOf = [](const char* name) {
            for (Text* t : GameObject::findObjectsOfType<Text>(true))
                if (t->gameObject()->name() == name) return t->text;
            return std::string("(missing)");
        };
        GameObject* play = GameObject::findByName("BtnStartGame", true);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->find("Label")->getComponent<Text>()->text, c.play);
        EXPECT_EQ(textOf("MusicLabel"), c.music);
        EXPECT_EQ(textOf("LevelLine"), c.level);
        // Goes over the inactive labels as well as the visible ones. A label that shows its own
        // key found no text for it, and an empty one would leave a blank on screen.
        for (ScreenTextLabel* l : GameObject::findObjectsOfType<ScreenTextLabel>(true)) {
            Text* t = l->getComponent<Text>();
            if (!t) continue;
            const std::string shown = t->text;
            EXPECT_FALSE(shown.empty()) << l->key;
            EXPECT_NE(shown, l->key) << "a key no text file has";
        }
    }
    // Runs after the loop, so the tips are looked up in the last language picked, number 3.
    for (const char* tip : MainMenuController::tips) EXPECT_NE(ScreenTexts::of(tip), tip);
}

// The menu over the field, before a match starts.
class MenuBackTest : public MatchWiringTest {
protected:
    // Stops short of PlayGame, unlike openMatch, so the menu stays up over the field.
    void openMenu() {
        withServices();
        PlayerLevel::set(4); // past the first level, whose tutorial takes the menu over
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(3);
        ASSERT_NE(MainMenuController::instance(), nullptr);
    }
    // Clicks the live button at a path below a named object.
    static bool click(const char* object, const char* path = nullptr) {
        GameObject* go = GameObject::findByName(object, true);
        if (go && path) go = go->find(path);
        Button* b = go ? go->getComponent<Button>() : nullptr;
        // A missing object, path or button gives false, and so does a button hidden by itself or
        // by a parent. Calling click() on a hidden button directly would hide the fact that a
        // player cannot reach it.
        if (!b || !go->activeInHierarchy()) return false;
        b->click();
        return true;
    }
};

TEST_F(MenuBackTest, BackButtonsAskForTheirInterstitialAndSlideTheCornerGroupsBackIn) {
    struct Case {
        const char* name;
        const char* openButton;
        const char* panel;      // the object holding the back button
        const char* backButton; // its path below that object
        const char* placement;
        bool onlineGiftToo;
    };
    // A null path means the named object carries the back button itself. Only the last two rows
    // expect the online gift group to move along with the settings group.
    const Case cases[] = {
        {"settings", "BtnSetting", "PanelSetting", "Close", "backtohome", false},
        {"heroes", "BtnCharacter", "PanelCharacter", "Close", "backtohome", false},
        {"missions", "BtnNhiemvu", "BtnBackDailyQuest", nullptr, "backtohome", false},
        {"achievements", "BtnAchievement", "BtnBackAchievement", nullptr, "achievementtohome", true},
        {"spin", "BtnSpin", "BtnSpinBack", nullptr, "spinbacktohome", true},
    };
    openMenu();
    MainMenuController* m = MainMenuController::instance();
    ASSERT_TRUE(m->GroupSetting && m->GroupOnlineGift);
    // A marker tween on each corner group shows whether it was played again.
    auto* settingsSlide = m->GroupSetting->addComponent<TweenScale>();
    auto* giftSlide = m->GroupOnlineGift->addComponent<TweenScale>();
    for (auto* t : {settingsSlide, giftSlide}) {
        // Equal ends leave the groups' scale at 1, so the marker does not disturb the layout.
        // Thirty seconds outlasts the waits in a pass, so a replayed tween is still running when
        // it is checked.
        t->from = t->to = {1, 1, 1};
        t->duration = 30;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seconds(1);
        // Ends the markers left running by the pass before; isPlaying() is then true only if this
        // back button played them again.
        for (auto* t : {settingsSlide, giftSlide}) t->finish();
        // Three rows expect the same placement, so a value left from the previous row could pass
        // for a new request.
        AdBridge::instance()->lastInterstitialPlacement.clear();
        ASSERT_TRUE(click(c.openButton));
        seconds(1);
        ASSERT_TRUE(click(c.panel, c.backButton)) << "the back button is up";
        step(2);
        EXPECT_EQ(AdBridge::instance()->lastInterstitialPlacement, c.placement);
        EXPECT_TRUE(settingsSlide->isPlaying()) << "the settings group slides back in";
        EXPECT_EQ(giftSlide->isPlaying(), c.onlineGiftToo);
        EXPECT_TRUE(m->PanelBtnMenu->activeInHierarchy()) << "back on the button bar";
    }
}

// One enemy's shots over a span, the player kept alive so only the loop decides.
class ShootingLoopTest : public test::MatchTest {
protected:
    // Counts the frames on which lastArrow changes to another arrow, at 60 frames a second. An
    // arrow already there at the start is not counted, and a change to null is no shot, though the
    // next arrow after it is.
    int shotsOver(StickmanArcherCharacter* enemy, float span) {
        int shots = 0;
        RectTransform* last = enemy->archer->lastArrow.get();
        for (int f = 0; f < int(span * 60); ++f) {
            // The player is fetched anew each frame because a continue brings another archer. A
            // dead one is left alone, so the span after the death really runs against a fallen
            // player.
            if (StickmanArcherCharacter* p = player(); p && p->alive()) p->health->currentHealth = p->health->maximumHealth = 1e6f;
            step();
            RectTransform* now = enemy->archer->lastArrow.get();
            if (now && now != last) ++shots;
            last = now;
        }
        return shots;
    }
};

TEST_F(ShootingLoopTest, AnEnemyHoldsItsFireAtAFallenPlayerAndKeepsOneLoopAfterAContinue) {
    openMatch(3, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnPlainArcher(); // a plain archer, whatever the formation draw would bring
    ASSERT_NE(enemy, nullptr);
    seconds(2);
    // The enemy's own rate, measured first over the same 30 seconds as after the continue, so the
    // two counts can be compared.
    const int before = shotsOver(enemy, 30);
    ASSERT_GT(before, 5);
    player()->die(nullptr, {0, 0});
    seconds(1);
    EXPECT_EQ(shotsOver(enemy, 6), 0) << "no arrows at the fallen player while the offer waits";
    ContinueOffer* offer = match()->continueOffer.get();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    // Coins enough for the purchase, as the fresh store starts without them.
    Wallet::get().addCoins(10000);
    offer->buyWithCoins();
    seconds(2);
    ASSERT_TRUE(player() && player()->alive());
    const int after = shotsOver(enemy, 30);
    EXPECT_GT(after, 5) << "the enemy shoots at the new archer";
    // Leaves a quarter plus one for chance, in whole numbers: 10 shots before allow 10 * 5 / 4 + 1
    // = 13 after, while two loops side by side would give about 20.
    EXPECT_LE(after, before * 5 / 4 + 1) << "one loop, as before the death (" << before << " then " << after << ")";
}

TEST_F(ShootingLoopTest, ThePlayingScenesConsoleHearsEachArchersFreezeThawAndDeath) {
    openMatch(3, 10, 0, false);
    ASSERT_NE(spawnPlainArcher(), nullptr); // the continue offer comes with someone left to fight
    seconds(2);
    auto* console = GameObject::findObjectOfType<DragConsoleController>();
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->pointerStart);
    int deaths = 0;
    // Added once, before either archer dies. A count of 2 on the second pass shows that the same
    // console also hears the archer brought by the continue.
    console->onDie.add([&] { ++deaths; });
    auto pointerShown = [&] { return console->pointerStart->gameObject()->activeSelf(); };
    for (int archer = 0; archer < 2; ++archer) {
        SCOPED_TRACE(archer == 0 ? "the first archer" : "the archer after a continue");
        ASSERT_TRUE(player() && player()->alive());
        // Press and drag without a release, so the freeze, the thaw and the death all fall within
        // one open drag.
        console->pressAt({0, 0});
        console->dragAt({-120, -40});
        ASSERT_TRUE(pointerShown());
        player()->setFreeze(true);
        EXPECT_FALSE(pointerShown()) << "frozen: the drag display hides";
        player()->setFreeze(false);
        EXPECT_TRUE(pointerShown()) << "thawed mid-drag: it comes back";
        player()->die(nullptr, {0, 0});
        seconds(1);
        EXPECT_EQ(deaths, archer + 1);
        EXPECT_FALSE(console->inDrag) << "the drag dies with its archer";
        ASSERT_TRUE(GameObject::findObjectOfType<DragConsoleController>()) << "the surface stays for the next archer";
        if (archer == 1) break; // one continue per match
        ContinueOffer* offer = match()->continueOffer.get();
        ASSERT_NE(offer, nullptr);
        // The offer takes its time, so this polls every half second for at most 8 seconds.
        for (int s = 0; s < 16 && !offer->gameObject()->activeSelf(); ++s) seconds(0.5f);
        ASSERT_TRUE(offer->gameObject()->activeSelf());
        Wallet::get().addCoins(10000);
        offer->buyWithCoins();
        seconds(2);
    }
}

TEST_F(ShootingLoopTest, AFigureFlaggedAsABossMovesTheBossBar) {
    openMatch(3, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnPlainArcher();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->kind, StickmanArcherCharacter::FighterKind::Boss);
    step(2);
    // The figure is not of the Boss kind; the flag and its place in the match's boss list are what
    // tie it to the bar.
    enemy->boss = true;
    MatchState::current().bosses.push_back(enemy);
    MatchHud* hud = MatchHud::instance();
    ASSERT_TRUE(hud && hud->bossHealthBar);
    hud->bossHealthBar->fillAmount = 1;
    HealthController* h = enemy->health.get();
    // 100 less 40 leaves 60 of 100, so the bar goes from the full 1 set above to 0.6.
    h->currentHealth = h->maximumHealth = 100;
    h->addHealth(-40);
    step();
    EXPECT_NEAR(hud->bossHealthBar->fillAmount, 0.6f, 1e-4f);
}

} // namespace
