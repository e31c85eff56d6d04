// What the match hands on to the services and the menu: the chest's level-up, the level-start
// reports of a replay, the idle advert's start, the no-connection popup.
#include <gtest/gtest.h>

#include "content/Boot.h"
#include "match/MatchAds.h"
#include "match/MatchFixture.h"
#include "match/RewardPopup.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "progression/Counters.h"
#include "progression/Wallet.h"
#include "services/AdBridge.h"
#include "services/NoConnectionPopup.h"
#include "services/ServiceObjects.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

class MatchWiringTest : public test::MatchTest {
protected:
    // The services as the boot leaves them, with adverts off so every advert closes at once.
    void withServices() {
        services::createServiceObjects();
        step(2);
        ASSERT_NE(AdBridge::instance(), nullptr);
        AdBridge::instance()->testGame = true;
    }
    size_t events(const std::string& name) const { return log.count("\"event\":\"" + name + "\""); }
    LogCapture log;
};

TEST_F(MatchWiringTest, TheChestLevelsUpThroughTheOneRoutineWithItsEventAndCounters) {
    struct Case {
        int level, tutorial;
        const char* event; // the level-number event, or nothing
        int counters;
    };
    const Case cases[] = {{10, 10, "11", 1}, {19, 10, "20", 1}, {16, 10, nullptr, 1}, {2, 6, "3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Prefs::deleteAll();
        withServices();
        openMatch(c.level, c.tutorial, 0, false);
        log.clear();
        match()->chestBonus = 150;
        match()->bossChest->payChest(150);
        EXPECT_FLOAT_EQ(PlayerLevel::get(), float(c.level + 1));
        EXPECT_EQ(events(std::to_string(c.level + 1)), c.event ? 1u : 0u);
        EXPECT_EQ(Counters::get(Counter::DailyLevelUps), c.counters);
        EXPECT_EQ(Counters::get(Counter::AchievementLevelUps), c.counters);
        EXPECT_EQ(events("level_complete_" + AdBridge::levelSuffix(c.level)), 1u);
    }
}

TEST_F(MatchWiringTest, AReplayLogsItsStartOnceAndALevelsFirstPlayIsNoRetry) {
    withServices();
    openMatch(3, 10, 0, false);
    EXPECT_EQ(events("level_start_003"), 1u);
    // Won: the chest raised the level, and the victory screen's replay plays level 4 for the first time.
    match()->chestBonus = 150;
    match()->bossChest->payChest(150);
    seconds(1.2f);
    match()->BtnReplay();
    seconds(1);
    if (MainMenuController* menu = MainMenuController::instance(); menu && !MatchPhase::current().playing) menu->PlayGame();
    step(2);
    EXPECT_EQ(events("level_start_004"), 1u);
    EXPECT_EQ(log.count("level_retry_"), 0u);
    EXPECT_EQ(log.count("\"event\":\"start_level\""), 2u) << "the first play and the replay";
}

TEST_F(MatchWiringTest, TheMatchStartsTheIdleAdvertsClock) {
    withServices();
    EXPECT_FALSE(AdBridge::instance()->isLoadGameSuccess);
    openMatch(3, 10, 0, false);
    EXPECT_TRUE(AdBridge::instance()->isLoadGameSuccess);
}

TEST_F(MatchWiringTest, TheChestRevealAndTheDefeatScreenRaiseTheNoConnectionPopupOffline) {
    NoConnectionPopup::hasNoInternet() = [] { return true; };
    content::buildInternetPopup();
    openMatch(5, 10, 0, false);
    NoConnectionPopup* popup = NoConnectionPopup::instance();
    ASSERT_NE(popup, nullptr);
    popup->checkInternet = true;
    EXPECT_FALSE(popup->shown());
    match()->showBossChest();
    seconds(3);
    EXPECT_TRUE(popup->shown()) << "the chest's buttons came up offline";
    popup->Hide();
    seconds(1);
    ASSERT_FALSE(popup->shown());
    match()->gameOver(0);
    seconds(2);
    EXPECT_TRUE(popup->shown()) << "the defeat screen came up offline";
}

TEST_F(MatchWiringTest, TheHudCoinsFollowTheWallet) {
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

} // namespace
