// The menu's own numbers: the player level at first start, the video reward, level events,
// the rate panel and the shop's purchase popup.
#include <gtest/gtest.h>

#include "menus/MenuControl.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestSupport.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

// The same checks as for MainMenuController, made on MenuControl, whose fields and methods carry
// other names. The two classes are tested apart, so a change to a shared rule has to be made in
// both sets of tests.
class MenuControlTest : public test::FreshStoreTest {
protected:
    MenuControl* makeMenu() {
        GameObject* go = GameObject::createRect("Menu");
        // Labels are attached while the object is off, because the menu fills them when it starts.
        // The step after activation completes that start before the pointer is handed out.
        go->setActive(false);
        auto* m = go->addComponent<MenuControl>();
        // Despite its name this label shows the player's level, "Lv: 1" on a first start.
        m->LabelLevelBlacklist = GameObject::createRect("Lv", go)->addComponent<Text>();
        m->LabelLevel = GameObject::createRect("Level", go)->addComponent<Text>();
        m->TxtCoinAds = GameObject::createRect("CoinAds", go)->addComponent<Text>();
        go->setActive(true);
        step();
        return m;
    }
};

TEST_F(MenuControlTest, FirstStartSetsLevelOneAndTheVideoRewardFollowsTheLevel) {
    // The key must be missing here; otherwise the 1 read after makeMenu would not show that the
    // menu itself sets the first level.
    EXPECT_FALSE(Prefs::hasKey(PlayerLevel::key));
    MenuControl* m = makeMenu();
    EXPECT_EQ(Prefs::getFloat(PlayerLevel::key), 1.f);
    EXPECT_EQ(m->LabelLevelBlacklist->text, "Lv: 1");
    EXPECT_EQ(m->LabelLevel->text, "Level : 1");
    EXPECT_EQ(m->TxtCoinAds->text, "+200");
    EXPECT_EQ(MenuControl::instance(), m);
    EXPECT_FALSE(MatchPhase::current().playing);

    // The lower bound holds through level 20, where ten coins a level gives exactly 200; level 21
    // is the first to pay more. Level 100 reaches the upper bound of 1000, and 150 stays there.
    const std::pair<float, float> rewards[] = {{1, 200}, {20, 200}, {21, 210}, {57, 570}, {100, 1000}, {150, 1000}};
    for (auto [level, coins] : rewards) EXPECT_EQ(MenuControl::coinAdsFor(level), coins) << level;
}

TEST_F(MenuControlTest, LevelUpRaisesByOneAndNamesEventsUpTo15AndEveryFifthBelow103) {
    makeMenu();
    // The pairs sit on both sides of each change in the rule: 15 and 16 where single levels stop
    // logging, 19 and 20 around a multiple of five, 100 and 105 around the upper limit.
    const std::pair<int, bool> events[] = {{2, true}, {15, true}, {16, false}, {19, false}, {20, true},
                                           {100, true}, {103, false}, {105, false}};
    for (auto [level, logs] : events) EXPECT_EQ(MenuControl::logsLevelEvent(level), logs) << level;
    PlayerLevel::set(19);
    // This call raises the player level by one, here from 19 to 20.
    MenuControl::instance()->ChangeLevelBlacklist();
    EXPECT_EQ(PlayerLevel::get(), 20.f);
}

TEST_F(MenuControlTest, RatePanelOnlyUntilRatedAndThePurchasePopupPaysWhatItHolds) {
    MenuControl* m = makeMenu();
    GameObject* rate = GameObject::createRect("PanelRate");
    rate->setActive(false);
    m->PanelRate = rate;
    m->RateReward = GameObject::createRect("Reward", rate)->addComponent<Text>();
    m->ShowpanelrateUs();
    EXPECT_TRUE(rate->activeSelf());
    EXPECT_EQ(m->RateReward->text, "500 Coins");
    m->CloseRateUs();
    // The flag is set directly, so the next ShowpanelrateUs is tested against the flag alone and
    // not against a rating made through the panel.
    MenuControl::setCheckRate(true);
    m->ShowpanelrateUs();
    EXPECT_FALSE(rate->activeSelf()) << "never again once rated";

    GameObject* popup = GameObject::createRect("PopupShop");
    for (int i = 0; i < 3; ++i) GameObject::createRect("Icon" + std::to_string(i), popup);
    m->PopupShop = popup;
    m->ShowPopup(2);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(popup->child(0)->activeSelf());
    EXPECT_TRUE(popup->child(2)->activeSelf());
    // In spite of the name, the second argument is rubies; only that balance changes when the
    // popup closes.
    m->Addcoin(0, 50);
    m->HidePopup();
    // Thirty steps are half a second, time for the popup to finish closing before its state is
    // read.
    step(30);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_EQ(Wallet::get().rubies(), 50);
    m->HidePopup();
    EXPECT_EQ(Wallet::get().rubies(), 50) << "the amounts are paid once";
}

} // namespace
