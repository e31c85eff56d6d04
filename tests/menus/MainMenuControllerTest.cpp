// The menu's own numbers: the player level at first start, the video reward, level events,
// the rate panel and the shop's purchase popup.
#include <gtest/gtest.h>

#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestSupport.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

// The fixture wires only the three labels that the menu's start writes to; panels are left empty
// and assigned later by the one test that needs them.
class MainMenuControllerTest : public test::FreshStoreTest {
protected:
    MainMenuController* makeMenu() {
        GameObject* go = GameObject::createRect("Menu");
        // The object stays inactive until its labels are assigned. Activating it and running one
        // step then lets the menu start, so a test can read the finished texts as soon as it has
        // the pointer.
        go->setActive(false);
        auto* m = go->addComponent<MainMenuController>();
        m->LabelPlayerLevel = GameObject::createRect("Lv", go)->addComponent<Text>();
        m->LabelLevel = GameObject::createRect("Level", go)->addComponent<Text>();
        m->LabelVideoCoins = GameObject::createRect("CoinAds", go)->addComponent<Text>();
        go->setActive(true);
        step();
        return m;
    }
};

TEST_F(MainMenuControllerTest, FirstStartSetsLevelOneAndTheVideoRewardFollowsTheLevel) {
    // Checked before a menu exists, so the level of 1 read afterwards must have been written by
    // the menu's start and not left in the store.
    EXPECT_FALSE(Prefs::hasKey(PlayerLevel::key));
    MainMenuController* m = makeMenu();
    EXPECT_EQ(Prefs::getFloat(PlayerLevel::key), 1.f);
    EXPECT_EQ(m->LabelPlayerLevel->text, "Lv: 1");
    EXPECT_EQ(m->LabelLevel->text, "Level : 1");
    EXPECT_EQ(m->LabelVideoCoins->text, "+200");
    EXPECT_EQ(MainMenuController::instance(), m);
    EXPECT_FALSE(MatchPhase::current().playing);

    // Pairs of level and coins: ten coins a level, held between 200 and 1000. Level 21 gives 210
    // and 57 gives 570, while level 1 is raised from 10 to 200 and level 150 is cut from 1500 to
    // 1000.
    const std::pair<float, float> rewards[] = {{1, 200}, {20, 200}, {21, 210}, {57, 570}, {100, 1000}, {150, 1000}};
    for (auto [level, coins] : rewards) EXPECT_EQ(MainMenuController::coinAdsFor(level), coins) << level;
}

TEST_F(MainMenuControllerTest, LevelUpRaisesByOneAndNamesEventsUpTo15AndEveryFifthBelow103) {
    makeMenu();
    // Each level up to 15 logs, then only multiples of five: 16 and 19 do not, 20 and 100 do.
    // Level 105 is the entry that proves the upper limit, since 103 is no multiple of five anyway.
    const std::pair<int, bool> events[] = {{2, true}, {15, true}, {16, false}, {19, false}, {20, true},
                                           {100, true}, {103, false}, {105, false}};
    for (auto [level, logs] : events) EXPECT_EQ(MainMenuController::logsLevelEvent(level), logs) << level;
    PlayerLevel::set(19);
    MainMenuController::instance()->levelUp();
    EXPECT_EQ(PlayerLevel::get(), 20.f);
}

TEST_F(MainMenuControllerTest, RatePanelOnlyUntilRatedAndThePurchasePopupPaysWhatItHolds) {
    MainMenuController* m = makeMenu();
    GameObject* rate = GameObject::createRect("PanelRate");
    rate->setActive(false);
    // Assigned after the menu has started, so ShowRatePanel has to read the field when it is
    // called.
    m->PanelRate = rate;
    m->RateReward = GameObject::createRect("Reward", rate)->addComponent<Text>();
    m->ShowRatePanel();
    EXPECT_TRUE(rate->activeSelf());
    EXPECT_EQ(m->RateReward->text, "500 Coins");
    m->CloseRateUs();
    MainMenuController::setCheckRate(true);
    m->ShowRatePanel();
    EXPECT_FALSE(rate->activeSelf()) << "never again once rated";

    GameObject* popup = GameObject::createRect("PopupShop");
    for (int i = 0; i < 3; ++i) GameObject::createRect("Icon" + std::to_string(i), popup);
    m->PopupShop = popup;
    m->ShowPopup(2);
    EXPECT_TRUE(popup->activeSelf());
    // ShowPopup takes the index of a child: with 2 the last icon shows and the first is off.
    EXPECT_FALSE(popup->child(0)->activeSelf());
    EXPECT_TRUE(popup->child(2)->activeSelf());
    // Coins come first and rubies second, so the wallet must end with 0 and 50.
    m->AddCoinsAndRubies(0, 50);
    m->HidePopup();
    step(30);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_EQ(Wallet::get().rubies(), 50);
    // Hiding the closed popup again must find nothing left to pay; otherwise the rubies would
    // reach 100.
    m->HidePopup();
    EXPECT_EQ(Wallet::get().rubies(), 50) << "the amounts are paid once";
}

} // namespace
