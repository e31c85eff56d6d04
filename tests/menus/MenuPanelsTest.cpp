// The menu's side panels: community rewards, rating, the video channel offer, the skill board,
// the spin badge, backgrounds and the return animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/MatchState.h"
#include "match/MatchController.h"
#include "menus/MainMenuController.h"
#include "opponents/CoinCounterLabel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "services/AdBridge.h"
#include "services/ConnectivityWatch.h"
#include "support/TestSupport.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

// Fixture for panels that the menu switches by itself or by a button. They all start hidden, so a
// panel found active was shown by the code under test.
class MenuPanelsTest : public test::FreshStoreTest {
protected:
    // The link hook is reached through a static function, and one test stores a lambda there that
    // captures its own local vector. That vector is gone when this destructor runs, so the hook is
    // emptied first and the engine torn down after it; nothing run during the teardown can then
    // call into the dead capture.
    ~MenuPanelsTest() override {
        AdBridge::openLink() = nullptr;
        engine.reset();
    }
    // Without a parent the object is created at the top level, as the bridge and the watch are.
    static GameObject* hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject* g = GameObject::createRect(name, parent);
        g->setActive(false);
        return g;
    }
    // The menu wired with every panel these tests look at; `wire` runs before it starts.
    template <typename F> MainMenuController* makeMenu(F wire) {
        GameObject* go = GameObject::createRect("Menu");
        // The menu picks its rate panel and sets its buttons while starting, so the fields must be
        // filled before activation.
        go->setActive(false);
        auto* m = go->addComponent<MainMenuController>();
        m->ButtonFB = hidden("PageFB", go);
        m->RewardFB = hidden("RewardFB", go);
        m->ButtonInsta = hidden("PageInsta", go);
        m->RewardInsta = hidden("RewardInsta", go);
        m->PanelYoutube = hidden("PanelYoutube", go);
        for (int i = 0; i < 2; ++i) {
            // A panel and its reward text share an index. Index 0 is the panel that pays for a
            // rating, index 1 the plain one.
            m->PanelsRate[static_cast<size_t>(i)] = hidden("PanelRate" + std::to_string(i), go);
            m->RateRewards[static_cast<size_t>(i)] =
                GameObject::createRect("Reward", m->PanelsRate[static_cast<size_t>(i)].get())->addComponent<Text>();
        }
        m->SkillBoard = hidden("BangSkill", go);
        // The pages are children of the board, but the tests read activeSelf, which is a page's
        // own flag. A page left on inside a hidden board is therefore still noticed.
        for (size_t i = 0; i < 4; ++i) m->SkillPages[i] = hidden("Page" + std::to_string(i), m->SkillBoard.get());
        m->SpinTicketBadge = hidden("NotiSpin", go);
        for (int i = 0; i < 3; ++i) m->Backgrounds.push_back(hidden("BG" + std::to_string(i), go));
        // Runs after the default panels are in place and before the start, so a test can add
        // fields or replace the defaults.
        wire(*m);
        go->setActive(true);
        step();
        return m;
    }
    MainMenuController* makeMenu() {
        return makeMenu([](MainMenuController&) {});
    }
    // A bridge and a connectivity watch that never start their own routines (no network here).
    AdBridge* bridge() {
        // The component sits on an inactive object and is registered as the instance by hand.
        // Later calls return that same bridge, so a loop over cases changes its fields and does
        // not build a new one.
        if (!AdBridge::instance())
            Engine::current().instances().set(hidden("Bridge")->addComponent<AdBridge>());
        return AdBridge::instance();
    }
    // The watch is created once, but the online state is written on each call, so a test can
    // switch it between cases.
    void watch(bool online) {
        if (!ConnectivityWatch::instance())
            Engine::current().instances().set(hidden("Watch")->addComponent<ConnectivityWatch>());
        ConnectivityWatch::instance()->isOnline = online;
    }
};

TEST_F(MenuPanelsTest, CommunityPagesPayTheirRewardOnceAndTheButtonsFollowTheStoredFlag) {
    // Pointers to members let the same steps run on both community pages; the key is the stored
    // flag and also labels the failures.
    struct Case {
        const char* key;
        void (MainMenuController::*press)();
        Ref<GameObject> MainMenuController::*page;
        Ref<GameObject> MainMenuController::*reward;
    };
    const Case cases[] = {
        {"FB", &MainMenuController::BtnFB, &MainMenuController::ButtonFB, &MainMenuController::RewardFB},
        {"Insta", &MainMenuController::BtnInsta, &MainMenuController::ButtonInsta,
         &MainMenuController::RewardInsta}};
    // A running total, because the wallet is not emptied between the pages: 200 after the first
    // and 400 after the second.
    int paid = 0;
    for (const Case& c : cases) {
        MainMenuController* m = makeMenu();
        EXPECT_FALSE((m->*c.page)->activeSelf()) << c.key;
        // With the flag unset the reward button is offered and the plain page button is hidden;
        // the first press swaps the two.
        EXPECT_TRUE((m->*c.reward)->activeSelf()) << c.key;
        (m->*c.press)();
        (m->*c.press)();
        paid += 200;
        EXPECT_EQ(Wallet::get().coins(), paid) << c.key << ": a second visit pays nothing";
        EXPECT_EQ(Prefs::getInt(c.key), 1);
        EXPECT_TRUE((m->*c.page)->activeSelf()) << c.key;
        EXPECT_FALSE((m->*c.reward)->activeSelf()) << c.key;
        // Building the menu again shows that the buttons are set from the stored flag at start,
        // not only by the press.
        destroyImmediate(m->gameObject());

        MainMenuController* again = makeMenu();
        EXPECT_TRUE((again->*c.page)->activeSelf()) << c.key << " after a reload";
        EXPECT_FALSE((again->*c.reward)->activeSelf()) << c.key << " after a reload";
        destroyImmediate(again->gameObject());
    }

    // The reward popup takes over the payment once it exists.
    Prefs::setInt("FB", 0);
    std::vector<int> popups;
    // With the flag back at 0 the reward is due again. The hook receives the 200 coins and the
    // wallet stays at 400, so whatever is set as showRewardPopup becomes responsible for the
    // payment.
    makeMenu([&](MainMenuController& m) { m.showRewardPopup = [&](int coins) { popups.push_back(coins); }; })->BtnFB();
    EXPECT_EQ(popups, std::vector<int>{200});
    EXPECT_EQ(Wallet::get().coins(), paid);
}

TEST_F(MenuPanelsTest, RatingStoresTheFlagAndOnlyTheRewardPanelPays) {
    for (bool rewardPanel : {false, true}) {
        Prefs::deleteAll();
        // The stored switch selects the panel when the menu starts: 1 picks index 0, the paying
        // panel, and 0 picks index 1. It must be written before makeMenu.
        Prefs::setInt(AdBridge::isRewardRateGameKey, rewardPanel ? 1 : 0);
        MainMenuController* m = makeMenu();
        EXPECT_EQ(m->PanelRate.get(), m->PanelsRate[rewardPanel ? 0 : 1].get());
        m->ShowRatePanel();
        EXPECT_TRUE(m->PanelRate->activeSelf());
        EXPECT_EQ(m->RateRewards[rewardPanel ? 0 : 1]->text, "500 Coins");
        if (rewardPanel) m->HidePanelRateWithCoin();
        else m->HidePanelRate();
        EXPECT_FALSE(m->PanelRate->activeSelf());
        // Both ways out of the panel record the rating, whether or not coins were paid.
        EXPECT_TRUE(MainMenuController::checkRate());
        EXPECT_EQ(Wallet::get().coins(), rewardPanel ? 500 : 0);
        // Called in both passes, also after the plain panel. The rating is already stored, so even
        // the paying method must leave 0 at 0 and 500 at 500.
        m->HidePanelRateWithCoin();
        EXPECT_EQ(Wallet::get().coins(), rewardPanel ? 500 : 0) << "rating again pays nothing";
        destroyImmediate(m->gameObject());
    }
}

TEST_F(MenuPanelsTest, VideoChannelPanelFollowsTheBridgeRuleOnlineOnly) {
    // One visit to the menu: the connection, the bridge's settings, the player's level and the
    // stored state, with the expected visibility last.
    struct Case {
        bool online;
        int state;
        float level;
        int every;
        bool longAgo; // the panel was last closed more than the bridge's wait ago
        int opened;   // "Subscribe_Ytb_State"
        bool shown;
    };
    // State 2 goes by level: 10 is a multiple of 5 and shows, 11 does not, and an interval of 0
    // never shows. State 1 ignores the level, since 3 still shows, and goes by the wait. States 0
    // and 7 show nothing, and being offline or having 99 stored hides the panel even when the rest
    // fits.
    const Case cases[] = {
        {true, 2, 10, 5, false, 0, true},   {true, 2, 11, 5, false, 0, false}, {true, 2, 10, 0, false, 0, false},
        {true, 1, 3, 5, true, 0, true},     {true, 1, 3, 5, false, 0, false},  {true, 0, 10, 5, true, 0, false},
        {true, 7, 10, 5, true, 0, false},   {false, 2, 10, 5, true, 0, false}, {false, 1, 3, 5, true, 0, false},
        {true, 2, 10, 5, true, 99, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case stored; the level and the opened state are then written
        // before the menu starts and reads them.
        Prefs::deleteAll();
        PlayerLevel::set(c.level);
        Prefs::setInt(AdBridge::subscribeYtbStateKey, c.opened);
        watch(c.online);
        AdBridge* b = bridge();
        b->stateYoutube = c.state;
        b->levelRateShowYoutube = c.every;
        b->timeShowYoutube = 60;
        // With a wait of 60 seconds, 61 seconds ago is just past it, while a start time of now has
        // the whole wait still ahead.
        b->startTimeShowYoutube = c.longAgo ? Time::time() - 61 : Time::time();
        MainMenuController* m = makeMenu();
        EXPECT_EQ(m->PanelYoutube->activeSelf(), c.shown)
            << "online " << c.online << " state " << c.state << " level " << c.level << " every " << c.every;
        // Only the menu is rebuilt for each case, as it decides about the panel while starting;
        // the bridge and the watch stay.
        destroyImmediate(m->gameObject());
    }
}

TEST_F(MenuPanelsTest, VideoChannelRewardPaysOnceOpenedAndClosingRestartsTheWait) {
    std::vector<std::string> links;
    // Records the address in place of opening it. The lambda captures the local vector, which is
    // why the fixture's destructor empties the hook.
    AdBridge::openLink() = [&](const std::string& url) { links.push_back(url); };
    AdBridge* b = bridge();
    b->youtubeUrl = "https://videos.example/channel";
    watch(true);
    b->stateYoutube = 1;
    // State 1 needs the wait to be over. This test leaves the bridge's wait at its default, so the
    // 1000 seconds must be longer than that.
    b->startTimeShowYoutube = Time::time() - 1000;
    MainMenuController* m = makeMenu();
    ASSERT_TRUE(m->PanelYoutube->activeSelf());
    m->SubscribeYoutubeReward();
    EXPECT_EQ(Wallet::get().coins(), 1000);
    EXPECT_FALSE(m->PanelYoutube->activeSelf());
    // 99 is the stored value that keeps the panel hidden in the cases of the previous test.
    EXPECT_EQ(Prefs::getInt(AdBridge::subscribeYtbStateKey), 99);
    EXPECT_EQ(links, std::vector<std::string>{"https://videos.example/channel"});
    m->BtnYT();
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(Wallet::get().coins(), 1000) << "the plain button opens without paying";

    // The stored 99 would keep the menu from showing the panel again, so it is switched on by hand
    // to test closing.
    m->PanelYoutube->setActive(true);
    // Lets the clock move on by half a second, so a start time stamped earlier could not pass for
    // the moment of closing.
    step(30);
    m->ClosePanelYoutube();
    EXPECT_FALSE(m->PanelYoutube->activeSelf());
    EXPECT_FLOAT_EQ(b->startTimeShowYoutube, Time::time());
    // No time has passed since the stamp, so the wait cannot be over yet.
    EXPECT_FALSE(b->canShowYTWithTime());
}

TEST_F(MenuPanelsTest, SkillBoardShowsOnePageAtATime) {
    MainMenuController* m = makeMenu();
    // One character for each page in index order, so "0100" means that only page 1 is shown, and a
    // page left on by mistake would appear as a second 1.
    auto pages = [&] {
        std::string s;
        for (const Ref<GameObject>& p : m->SkillPages) s += p->activeSelf() ? '1' : '0';
        return s;
    };
    m->ShowSkillBoard();
    EXPECT_TRUE(m->SkillBoard->activeSelf());
    EXPECT_EQ(pages(), "0000");
    // The pages are ordered stun, bind, fire, freeze. Freeze is pressed second, so the display
    // jumps from page 0 to page 3 and back, and each press has to switch off a page that is not
    // its neighbour.
    const std::pair<void (MainMenuController::*)(), const char*> shows[] = {
        {&MainMenuController::ShowStun, "1000"},
        {&MainMenuController::ShowFreeze, "0001"},
        {&MainMenuController::ShowBind, "0100"},
        {&MainMenuController::ShowFire, "0010"}};
    for (auto [show, expected] : shows) {
        (m->*show)();
        EXPECT_TRUE(m->SkillBoard->activeSelf());
        EXPECT_EQ(pages(), expected);
    }
    m->HideSkillBoard();
    EXPECT_FALSE(m->SkillBoard->activeSelf());
    // Hiding the board also clears its pages, so that it opens empty the next time.
    EXPECT_EQ(pages(), "0000");
}

TEST_F(MenuPanelsTest, SpinBadgeFollowsTicketsAndTheStoredBackgroundShows) {
    // The count goes up and then below zero on one menu, so the badge has to be switched off again
    // as well as on; -1 counts as no ticket.
    const std::pair<int, bool> tickets[] = {{0, false}, {1, true}, {3, true}, {-1, false}};
    // Pairs of stored and shown index. Only 0 to 2 exist here, so 3 and -4 fall back to background
    // 0.
    const std::pair<int, int> backgrounds[] = {{0, 0}, {2, 2}, {3, 0}, {-4, 0}};
    MainMenuController* m = makeMenu();
    for (auto [count, badge] : tickets) {
        Prefs::setInt(MainMenuController::ticketKey, count);
        m->ShowSpinTicketBadge();
        EXPECT_EQ(m->SpinTicketBadge->activeSelf(), badge) << count;
    }
    for (auto [stored, shown] : backgrounds) {
        Prefs::setInt(MainMenuController::choosingBGKey, stored);
        m->ChangeBG();
        // Checks the whole list, so the chosen background must be on and the others off.
        for (size_t i = 0; i < m->Backgrounds.size(); ++i)
            EXPECT_EQ(m->Backgrounds[i]->activeSelf(), static_cast<int>(i) == shown) << stored << " bg " << i;
    }
}

TEST_F(MenuPanelsTest, ReturnAnimationBringsTheButtonsBackThenFreesStart) {
    MainMenuController* m = makeMenu([](MainMenuController& mc) {
        mc.GroupSetting = GameObject::createRect("Settings", mc.gameObject());
        mc.GroupOnlineGift = GameObject::createRect("Gift", mc.gameObject());
        mc.CoinBarButtons = {GameObject::createRect("Coins", mc.gameObject()),
                             GameObject::createRect("Rubies", mc.gameObject()),
                             GameObject::createRect("Third", mc.gameObject())};
        mc.BoxBtnStart = GameObject::createRect("Start", mc.gameObject())->addComponent<Button>();
    });
    // Locked by hand, so that finding the button enabled later proves the animation released it.
    m->BoxBtnStart->interactable = false;
    m->PlayButtonsReturn();
    // Read before any step: the call itself hides the moving buttons, and the animation brings
    // them back later.
    EXPECT_FALSE(m->GroupSetting->activeSelf());
    EXPECT_FALSE(m->CoinBarButtons[1]->activeSelf());
    EXPECT_TRUE(m->CoinBarButtons[2]->activeSelf()) << "only the first two coin-bar buttons move";
    step(33); // 0.55 s
    EXPECT_TRUE(m->GroupSetting->activeSelf());
    EXPECT_TRUE(m->GroupOnlineGift->activeSelf());
    EXPECT_TRUE(m->CoinBarButtons[0]->activeSelf());
    // At 0.55 seconds the buttons are back but start is still locked, so the player cannot begin
    // while the animation runs.
    EXPECT_FALSE(m->BoxBtnStart->interactable);
    // Steps add up: 33 and 60 make 93, which at sixty a second is 1.55 seconds.
    step(60); // 1.55 s
    EXPECT_TRUE(m->BoxBtnStart->interactable);

    MatchState::current().startNextAtOnce = true;
    m->PlayButtonsReturn();
    // Also read without a step. In the normal case the group would be hidden at this point, so
    // finding it active shows that the animation was not begun.
    EXPECT_TRUE(m->GroupSetting->activeSelf()) << "a next-level start keeps the buttons in place";
    MatchState::current().startNextAtOnce = false;
}

TEST_F(MenuPanelsTest, SkipPopupClosesBackToTheGiftOrTheDailyBonus) {
    MainMenuController* m = makeMenu([](MainMenuController& mc) {
        mc.PopupSkip = GameObject::createRect("PopupSkip", mc.gameObject());
        mc.PanelOnlineGift = GameObject::createRect("PanelOnlineGift", mc.gameObject());
        mc.PanelDailyBonus = GameObject::createRect("PanelDailyBonus", mc.gameObject());
    });
    for (bool gift : {true, false}) {
        // Everything is switched on before each pass, so a panel found off was closed by
        // CloseSkipPopup.
        for (const Ref<GameObject>* g : {&m->PopupSkip, &m->PanelOnlineGift, &m->PanelDailyBonus}) (*g)->setActive(true);
        // The flag tells which panel the skip came from: true closes the gift and leaves the daily
        // bonus open, false does the reverse.
        m->SkipOnlineGift = gift;
        m->CloseSkipPopup();
        EXPECT_FALSE(m->PopupSkip->activeSelf());
        EXPECT_EQ(m->PanelOnlineGift->activeSelf(), !gift);
        EXPECT_EQ(m->PanelDailyBonus->activeSelf(), gift);
    }
}

TEST_F(MenuPanelsTest, ShareAndLevelUpRaiseTheirCountersOnlyAfterTheTutorial) {
    MainMenuController* m = makeMenu();
    // Within the loop this variable hides the fixture's step function, so frames cannot be run
    // here under that name.
    for (int step : {3, 10}) {
        // Resets the counters, so the second pass expects exactly 1 and not a sum over both
        // passes.
        Prefs::deleteAll();
        TutorialProgress::setStep(TutorialStep(step));
        m->BtnShare();
        m->levelUp();
        const int expected = step == 10 ? 1 : 0;
        for (const char* key : {"ShareGame", "AchievementSharer", "Uplevel", "AchievementPowerup"})
            EXPECT_EQ(Prefs::getInt(key, 0), expected) << key << " at tutorial step " << step;
    }
}

} // namespace

namespace {

// The coin counter's shop shortcuts: into the shop on the right tab from a menu, never during a
// match, and nothing at all where the scene has no shop.
TEST_F(MenuPanelsTest, ShopShortcutsOpenTheShopOnTheirTabOnlyOutsideAMatch) {
    MainMenuController* bare = makeMenu([](MainMenuController& mc) { mc.PanelBtnMenu = GameObject::createRect("PanelBtnMenu", mc.gameObject()); });
    // The counter outlives the first menu and is used with the second, so it has to find the
    // current menu at each press.
    auto* counter = GameObject::createRect("CoinCounter")->addComponent<CoinCounterLabel>();
    LogCapture log;
    counter->showShopCoin();
    EXPECT_TRUE(bare->PanelBtnMenu->activeSelf()) << "no shop here: the menu stays as it is";
    EXPECT_FLOAT_EQ(bare->PanelBtnMenu->transform()->localScale().x, 1);
    EXPECT_TRUE(log.contains("No shop panel")) << "and the log says why";
    // The removal takes effect with the following step, so the old menu is gone before the next
    // one is built.
    destroy(bare->gameObject());
    step();

    MainMenuController* m = makeMenu([](MainMenuController& mc) {
        mc.PanelBtnMenu = GameObject::createRect("PanelBtnMenu", mc.gameObject());
        mc.PanelShop = hidden("PanelShop", mc.gameObject());
        mc.PanelSetting = GameObject::createRect("PanelSetting", mc.gameObject());
        mc.GroupOnlineGift = GameObject::createRect("Gift", mc.gameObject());
        mc.BoxBtnStart = GameObject::createRect("Start", mc.gameObject())->addComponent<Button>();
    });
    // Scoring marks a running match. The press must then change nothing, neither the shop nor the
    // start button.
    MatchState::current().scoring = true;
    counter->showShopCoin();
    EXPECT_FALSE(m->PanelShop->activeSelf()) << "ignored during a match";
    EXPECT_TRUE(m->BoxBtnStart->interactable);
    MatchState::current().scoring = false;

    struct Case {
        void (CoinCounterLabel::*open)();
        int tab;
    };
    // The coin shortcut opens tab 1 and the weapon shortcut tab 0, each into the same shop panel.
    for (Case c : {Case{&CoinCounterLabel::showShopCoin, 1}, Case{&CoinCounterLabel::showWeapons, 0}}) {
        // Opening the shop scaled the bar to zero and locked start. Both are restored by hand, so
        // the second shortcut begins from an open menu and its checks cannot pass on what the
        // first one left.
        m->SetActivePanel("PanelBtnMenu");
        m->PanelBtnMenu->transform()->setLocalScale({1, 1, 1});
        m->BoxBtnStart->interactable = true;
        (counter->*c.open)();
        EXPECT_EQ(m->shopTab, c.tab);
        EXPECT_TRUE(m->PanelShop->activeSelf());
        EXPECT_FALSE(m->PanelSetting->activeSelf()) << "every other panel hides";
        EXPECT_FLOAT_EQ(m->PanelBtnMenu->transform()->localScale().x, 0);
        EXPECT_FLOAT_EQ(m->GroupOnlineGift->transform()->localScale().x, 0);
        EXPECT_FALSE(m->BoxBtnStart->interactable);
    }
}

} // namespace
