// The daily rewards in the playing scene's menu, pressed through their buttons: the bonus on
// the first menu of a day, the free spin, the gift box; their layout on three screen shapes.
#include <gtest/gtest.h>

#include "menus/LuckySpin.h"
#include "menus/MainMenuController.h"
#include "menus/MissionScreens.h"
#include "menus/OnlineGiftBox.h"
#include "menus/PanelDailyBonus.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/DailyBonus.h"
#include "progression/DayChange.h"
#include "progression/Inventory.h"
#include "progression/OnlineGift.h"
#include "progression/SpinWheel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "support/ContentFixture.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Drives the real scene through taps on its buttons. A test prepares the store, opens the menu on
// a chosen date and then taps; the waits in between are counted in steps, sixty to a second.
class DailyRewardsScreensTest : public test::ContentTest {
protected:
    // Runs before the scene is loaded, so the menu starts with the tutorial out of the way.
    DailyRewardsScreensTest() {
        TutorialProgress::setStep(TutorialStep::Finished);
        Prefs::deleteKey(DailyBonus::key); // a first start: the bonus has never been taken
    }

    // Opens the menu with the clock at 09:00 local time of the given day.
    void openMenuOn(int y, int m, int d) {
        // The date is set before the scene loads, because the menu decides about the new day while
        // it starts.
        clock->setWall(*DateTime::localEpoch(y, m, d, 9, 0));
        // Each open registers the counter anew. Without the removal, a second open would count one
        // new day twice.
        DayChange::get().newDay.remove(token);
        newDays = 0;
        token = DayChange::get().newDay.add([this] { ++newDays; });
        // A failed ASSERT leaves only this helper, not the calling test, so the lines after the
        // call would still run.
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(90);
        ASSERT_NE(MainMenuController::instance(), nullptr);
    }
    // Presses through the input path by the object's position, converted from world to canvas to
    // screen, so it works on each screen shape. The settle steps run after the tap and are chosen
    // by what must have finished, or must still be running, when the test looks.
    void tap(const char* name, int settle = 30) {
        GameObject* go = GameObject::findByName(name);
        ASSERT_NE(go, nullptr) << name;
        Canvas* c = go->getComponentInParent<Canvas>();
        Vec2 world = go->transform()->position().xy();
        ScriptedInput s;
        s.tap(c->canvasToScreen(c->transform()->inverseTransformPoint({world, 0}).xy()));
        play(s, settle);
    }
    static bool shown(const char* name) {
        // The second argument includes inactive objects, so a hidden panel is found and reported
        // as not shown.
        GameObject* go = GameObject::findByName(name, true);
        return go && go->activeInHierarchy();
    }
    // Rewards of other kinds count as 0, so the cards can simply be added up to the coins owed.
    static int paidBy(const TreasureDailyBonus& t) { return DailyBonus::paysCoins(t.ID) ? t.SL : 0; }
    // The handler captures this fixture, so it must not stay registered after it.
    ~DailyRewardsScreensTest() override { DayChange::get().newDay.remove(token); }
    int newDays = 0; // raised new days since the last open
    uint64_t token = 0;
};

TEST_F(DailyRewardsScreensTest, TheBonusOpensOnEachNewDayOnlyPaysItsCardsAndGrantsOneTicket) {
    openMenuOn(2027, 3, 1);
    PanelDailyBonus* bonus = PanelDailyBonus::instance();
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->showing());
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(SpinWheel::tickets(), 1);
    EXPECT_TRUE(MainMenuController::instance()->SpinTicketBadge->activeSelf());
    EXPECT_FALSE(MainMenuController::instance()->BoxBtnStart->interactable) << "the menu waits for the player";
    for (const auto& t : bonus->IconTicked) EXPECT_FALSE(t->activeSelf()) << "a first start ticks no day";

    step(70); // the first card comes in
    int coinsOwed = 0;
    // The first card comes by itself; each tap brings one more, which makes three.
    tap("BtnTreasureReward");
    tap("BtnTreasureReward");
    for (const auto& card : bonus->Treasuredailybonus) {
        EXPECT_TRUE(card->gameObject()->activeSelf());
        coinsOwed += paidBy(*card);
    }
    // Read after the cards are out and before the claim, so the later comparisons show at which
    // step the coins arrive.
    const int coins = Wallet::get().coins();
    tap("BtnClaimDaily", 120);
    // Day, month, year and then the number of bonuses taken. The next day's claim turns it into
    // "2:3:2027:2".
    EXPECT_EQ(Prefs::getString(DailyBonus::key), "1:3:2027:1");
    EXPECT_EQ(Prefs::getInt(DailyBonus::todayKey), 1);
    EXPECT_TRUE(bonus->IconTicked[0]->activeSelf());
    EXPECT_EQ(Wallet::get().coins(), coins) << "paid on OK, not before";
    tap("BtnDailyOK", 120);
    EXPECT_FALSE(bonus->showing());
    EXPECT_TRUE(MainMenuController::instance()->BoxBtnStart->interactable) << "the bar is back with its play button";
    EXPECT_EQ(Wallet::get().coins(), coins + coinsOwed);

    // The same day again, then a day earlier: nothing; the next day: the bonus and its ticket.
    SpinWheel::setTickets(0);
    struct Visit {
        int m, d;
        bool due;
        const char* stored;
    };
    // February 28 lies before the stored March 1, so turning the clock back earns nothing and
    // leaves the stored text as it was. March 2 is due again.
    for (Visit v : {Visit{3, 1, false, "1:3:2027:1"}, Visit{2, 28, false, "1:3:2027:1"}, Visit{3, 2, true, "2:3:2027:2"}}) {
        SCOPED_TRACE(testing::Message() << v.m << "/" << v.d);
        openMenuOn(2027, v.m, v.d);
        ASSERT_EQ(PanelDailyBonus::instance()->showing(), v.due);
        EXPECT_EQ(newDays, v.due ? 1 : 0);
        EXPECT_EQ(SpinWheel::tickets(), v.due ? 1 : 0);
        if (v.due) {
            step(70);
            // Leaving after one card still pays all three and records the day.
            tap("Close", 90); // the popup read a while: the bar's return has run under it
            ASSERT_TRUE(shown("PopupSkip"));
            tap("BtnSkipOk", 90);
            EXPECT_FALSE(shown("PopupSkip"));
            EXPECT_TRUE(MainMenuController::instance()->BoxBtnStart->interactable) << "a player who left early can play";
        }
        EXPECT_EQ(Prefs::getString(DailyBonus::key), v.stored);
    }
}

TEST_F(DailyRewardsScreensTest, AFreeSpinUsesTheTicketLightsTheRingAndPaysTheDrawnSlotOnClose) {
    Prefs::setString(DailyBonus::key, "1:1:2027:0"); // collected today: no bonus in the way
    // The stored date equals the day being opened, so no new day is raised and this stays the only
    // ticket.
    SpinWheel::setTickets(1);
    openMenuOn(2027, 1, 1);
    ASSERT_FALSE(PanelDailyBonus::instance()->showing());
    tap("BtnSpin");
    ASSERT_TRUE(shown("PanelSpin"));
    LuckySpin* spin = LuckySpin::instance();
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(shown("BtnSpinVideo"));
    // Only five steps, so that the spin is still under way when the ticket and the buttons are
    // checked.
    tap("BtnFreeSpin", 5);
    EXPECT_EQ(SpinWheel::tickets(), 0);
    EXPECT_FALSE(MainMenuController::instance()->SpinTicketBadge->activeSelf());
    EXPECT_TRUE(spin->spinning);
    EXPECT_FALSE(shown("GroupBtnSpin"));
    step(240); // three rounds of eight lights, then the reward pops in
    ASSERT_FALSE(spin->spinning);
    ASSERT_TRUE(shown("PanelReward"));
    // The drawn index selects both the reward in the wheel's slots and the light in the ring, so
    // the two lists must keep the same order.
    const SpinSlot won = spin->wheel.slots[static_cast<size_t>(spin->idTreasure)];
    EXPECT_TRUE(spin->Equip[static_cast<size_t>(spin->idTreasure)]->activeSelf()) << "the winner stays lit";
    // The balances are taken before OK. The draw may land on any slot, so all three kinds are
    // compared afterwards and those not won must change by 0.
    const int coins = Wallet::get().coins(), rubies = Wallet::get().rubies();
    const int shields = Inventory::get().count(ItemKind::Shield);
    tap("BtnSpinOK");
    EXPECT_EQ(Wallet::get().coins() - coins, won.type == SpinSlot::Coins ? won.amount : 0);
    EXPECT_EQ(Wallet::get().rubies() - rubies, won.type == SpinSlot::Ruby ? won.amount : 0);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield) - shields, won.type == SpinSlot::Shield ? won.amount : 0);
    EXPECT_TRUE(shown("BtnSpinVideo")) << "no ticket left: the video offers the next spin";

    // Too few coins for a paid spin: nothing taken, no spin.
    Wallet::get().addCoins(-Wallet::get().coins());
    // One coin short of the price is the largest balance that must still be refused.
    Wallet::get().addCoins(spin->wheel.price - 1);
    tap("BtnSpinCoin", 5);
    EXPECT_FALSE(spin->spinning);
    EXPECT_EQ(Wallet::get().coins(), spin->wheel.price - 1);
}

TEST_F(DailyRewardsScreensTest, ADueGiftOpensRevealsThreeRewardsAndPaysThemAllEvenAfterASkip) {
    Prefs::setString(DailyBonus::key, "1:1:2027:0");
    // The expected rewards are read from the game's own table, so changing the gift amounts does
    // not break the test.
    const OnlineGift table = OnlineGift::load();
    OnlineGift::storeTime(table.milestones[1]); // the second milestone is reached
    openMenuOn(2027, 1, 1);
    OnlineGiftBox* box = OnlineGiftBox::instance();
    ASSERT_NE(box, nullptr);
    // Milestones and reward tiers share one index; 1 is the second of each.
    EXPECT_EQ(box->currentMoctime, 1);
    EXPECT_EQ(box->lbTimeLeft->text, "Get now!");
    const int coins = Wallet::get().coins();
    // The panel comes up some time after the tap, so the test waits a second and a half.
    tap("BtnOnlineGift", 90);
    ASSERT_TRUE(shown("PanelOnlineGift"));
    // Taking the gift moves the stored time one past the milestone, which marks it as taken.
    EXPECT_EQ(OnlineGift::storedTime(), table.milestones[1] + 1);
    tap("BtnClaim");
    tap("BtnSkip", 120); // two seen, the third still hidden
    tap("BtnOk");
    EXPECT_FALSE(shown("PanelOnlineGift"));
    // Adds up the whole tier, including the reward that was skipped before it was revealed.
    int owed = 0;
    for (const GiftReward& r : table.tiers[1]) owed += r.type == GiftReward::Coins ? r.amount : 0;
    EXPECT_EQ(Wallet::get().coins(), coins + owed);
    EXPECT_EQ(box->currentMoctime, 2);
    step(70);
    EXPECT_NE(box->lbTimeLeft->text, "Get now!") << "counting towards the next milestone";
    EXPECT_FALSE(box->giftReady());

    // A new day starts the count again from the first milestone.
    DayChange::get().newDay.raise();
    // Either the key is gone or counting has already begun again from zero; both are accepted, as
    // long as the old time is not kept.
    EXPECT_FALSE(Prefs::hasKey(OnlineGift::timeKey) && OnlineGift::storedTime() > 1);
    EXPECT_EQ(box->currentMoctime, 0);
}

// A gift used to leave the daily quests switched off, so their bar button then took the bar away
// and showed nothing; and a screen opened in the moment before the panel hid it unpaid.
TEST_F(DailyRewardsScreensTest, AfterAGiftTheBarOpensTheQuestsAndAGiftPutAwayEarlyIsStillPaid) {
    Prefs::setString(DailyBonus::key, "1:1:2027:0");
    const OnlineGift table = OnlineGift::load();
    OnlineGift::storeTime(table.milestones[0]);
    openMenuOn(2027, 1, 1);
    OnlineGiftBox* box = OnlineGiftBox::instance();
    MainMenuController* menu = MainMenuController::instance();
    ASSERT_NE(box, nullptr);
    // Ten steps catch the moment between the tap and the panel: the bar is already gone, the gift
    // not yet taken.
    tap("BtnOnlineGift", 10);
    EXPECT_FALSE(shown("PanelBtnMenu")) << "no other screen opens before the gift's panel";
    EXPECT_EQ(OnlineGift::storedTime(), table.milestones[0]) << "not taken before it shows";
    step(80);
    ASSERT_TRUE(shown("PanelOnlineGift"));
    tap("BtnSkip", 120);
    tap("BtnOk");
    ASSERT_TRUE(shown("PanelBtnMenu"));
    // The box is hidden by its scale, not by its active flag. Comparing with 0.5 tells hidden from
    // shown without needing the exact end value.
    EXPECT_GT(menu->GroupOnlineGift->transform()->localScale().x, 0.5f) << "the box is back with the bar";
    tap("BtnNhiemvu");
    MissionList* quests = MissionList::instance();
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->isOpen()) << "the quests show, the bar gone";
    EXPECT_FALSE(shown("PanelBtnMenu"));
    EXPECT_LT(menu->GroupOnlineGift->transform()->localScale().x, 0.5f) << "the box goes with the bar";
    tap("BtnBackDailyQuest", 60);
    EXPECT_FALSE(quests->isOpen());
    EXPECT_TRUE(shown("PanelBtnMenu"));

    // The next gift's panel put away by another screen before OK: paid, and the box counts on.
    box->Time = table.milestones[1];
    // The time and the milestone index are set together by hand, which saves playing up to the
    // second milestone.
    box->currentMoctime = 1;
    step(70);
    ASSERT_TRUE(box->giftReady());
    tap("BtnNhiemvu");
    // Called directly because the box has left with the bar and could not be tapped. The request
    // must be dropped while the quests are open.
    box->RewardOnlineGift();
    step(60);
    EXPECT_FALSE(shown("PanelOnlineGift")) << "no gift opens from under the quests";
    tap("BtnBackDailyQuest", 60);
    tap("BtnOnlineGift", 90);
    ASSERT_TRUE(shown("PanelOnlineGift"));
    const int coins = Wallet::get().coins();
    // Switching panels hides the gift without OK, and the coins must be there at once, with no
    // step in between.
    menu->SetActivePanel("PanelBtnMenu");
    EXPECT_FALSE(shown("PanelOnlineGift"));
    int owed = 0;
    for (const GiftReward& r : table.tiers[1]) owed += r.type == GiftReward::Coins ? r.amount : 0;
    EXPECT_EQ(Wallet::get().coins(), coins + owed);
    EXPECT_EQ(box->currentMoctime, 2);
    step(70);
    EXPECT_NE(box->lbTimeLeft->text, "Get now!");
    EXPECT_GT(box->Time, table.milestones[1] + 1) << "counting towards the next milestone";
}

TEST_F(DailyRewardsScreensTest, TheDailyPanelsHoldTheirLayoutOnWideNarrowAndSquarishScreens) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    // All three are 720 high and differ in width: 1280 is 16:9, 1560 is 19.5:9 and 960 is 4:3.
    for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}}) {
        SCOPED_TRACE(a.name);
        Screen::set(a.w, a.h, 160);
        // Each shape opens the same date, so the previous pass would have used up its bonus.
        // Clearing the store makes it due again, but also removes the finished tutorial and the
        // ticket, which are put back before the menu opens.
        Prefs::deleteAll();
        TutorialProgress::setStep(TutorialStep::Finished);
        SpinWheel::setTickets(1);
        openMenuOn(2027, 4, 1);
        // Looked up after each opening, since the scene has been loaded anew.
        GameObject* root = GameObject::findByName("MenuCanvas");
        step(70);
        tap("BtnTreasureReward");
        tap("BtnTreasureReward");
        // An empty description means that no layout problem was found; comparing the text prints
        // the problems when there are some.
        EXPECT_EQ(describe(checkLayout(root)), "") << "three treasures";
        tap("Close");
        EXPECT_EQ(describe(checkLayout(root)), "") << "skip popup";
        tap("BtnSkipOk", 120);
        tap("BtnSpin");
        EXPECT_EQ(describe(checkLayout(root)), "") << "spin panel";
        // Waits for the whole spin, so the reward panel is what gets measured.
        tap("BtnFreeSpin", 240);
        EXPECT_EQ(describe(checkLayout(root)), "") << "spin reward";
        tap("BtnSpinOK");
        tap("BtnSpinBack");
        // Moves the gift's clock straight to the first milestone; the steps that follow let the
        // box notice it.
        OnlineGiftBox::instance()->Time = OnlineGiftBox::instance()->table.milestones[0];
        step(70);
        tap("BtnOnlineGift", 90);
        // One reward shows when the panel opens and each tap reveals another, so the layout is
        // checked with all three out.
        tap("BtnClaim");
        tap("BtnClaim");
        EXPECT_EQ(describe(checkLayout(root)), "") << "gift panel";
    }
}

} // namespace
