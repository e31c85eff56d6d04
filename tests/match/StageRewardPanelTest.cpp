// The prize of a cleared stage: refreshes, the deal, one card drawn and paid once, and the
// victory screen after it with its counts.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "match/RewardPopup.h"
#include "match/StageRewardPanel.h"
#include "match/VictoryScreen.h"
#include "platform/core/Screen.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/Counters.h"
#include "progression/Inventory.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"
#include "services/AdBridge.h"

using namespace game;

namespace {

// Wins level 8 through the boss chest and walks the stage prize panel from the beaten bosses to
// the cards, refreshes, deal, pick and keep-or-double offer. Tests press buttons by name through
// tap and wait out each change with seconds, since the panel ignores input while it is moving.
// holdings and holdingIndex turn the wallet and inventory into one list, so a payment is checked
// together with everything that must stay the same. videosPay decides whether a test has videos to
// pay with.
class StageRewardPanelTest : public test::MatchTest {
protected:
    void videosPay() {
        // The bridge must exist before a refresh or doubling asks for a video; a test that leaves
        // this out gets neither.
        GameObject::create("Bridge")->addComponent<AdBridge>()->testGame = true;
        step(1);
    }
    // Wins level 8 as the chest does, and waits for the cards and the buttons.
    StageRewardPanel* openAfterLevel8() {
        openMatch(8, 10, 0, false);
        match()->bossChest->payChest(0);
        seconds(1.1f);
        StageRewardPanel* p = StageRewardPanel::instance();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; callers check for null themselves.
        EXPECT_TRUE(p && p->gameObject()->activeSelf());
        return p;
    }
    static void tap(const char* name) {
        for (Button* b : GameObject::findObjectsOfType<Button>())
            if (b->gameObject()->name() == name) return b->click();
        // A missing button fails the test here, so a tap cannot quietly do nothing.
        ADD_FAILURE() << "no button " << name;
    }
    static bool shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
    // Everything a prize may pay, as one list: rubies, coins, then the four items.
    static std::vector<int> holdings() {
        std::vector<int> out{Wallet::get().rubies(), Wallet::get().coins()};
        for (ItemKind k : {ItemKind::Health, ItemKind::SuperArrow, ItemKind::Shield, ItemKind::Rainbow})
            out.push_back(Inventory::get().count(k));
        return out;
    }
    static int holdingIndex(int kind, int item) {
        // Follows the order of holdings: rubies at 0, every kind from Coins upwards at 1, and the
        // rest are items, so item 2 gives index 4, the Shield.
        return kind == StageRewardPanel::Rubies ? 0 : kind >= StageRewardPanel::Coins ? 1 : 2 + item;
    }
};

TEST_F(StageRewardPanelTest, TheDrawGivesEachPrizeItsShareAndTheItemCardsNeverMatch) {
    struct Draw {
        int r, kind;
    };
    // Both ends of each band: 0-3, 4-18, 19-33, 34-63 and 64-99, which are 4, 15, 15, 30 and 36
    // draws out of 100.
    for (Draw d : {Draw{0, 0}, Draw{3, 0}, Draw{4, 1}, Draw{18, 1}, Draw{19, 2}, Draw{33, 2}, Draw{34, 3}, Draw{63, 3},
                   Draw{64, 4}, Draw{99, 4}})
        EXPECT_EQ(StageRewardPanel::prizeOfDraw(d.r), d.kind) << d.r;
    for (int first = 0; first < 4; ++first)
        for (int draw = 0; draw < 4; ++draw) {
            // All 16 pairs are tried. A draw that differs from the first card's item is kept, and
            // only the four equal ones must be replaced.
            const int second = StageRewardPanel::secondItemKind(draw, first);
            EXPECT_NE(second, first) << first << " " << draw;
            if (draw != first) {
                EXPECT_EQ(second, draw);
            }
        }
}

TEST_F(StageRewardPanelTest, RefreshedThriceThenDealtOneCardPaysOnceAndTheVictoryScreenCounts) {
    videosPay();
    StageRewardPanel* p = openAfterLevel8();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Counters::get(Counter::AchievementStagesCleared), 1);
    EXPECT_EQ(p->levelLabel->text, "Lv.8");
    EXPECT_EQ(p->stageLabel->text, "Stage 2 cleared!");
    EXPECT_TRUE(shown(p->bossShow));
    EXPECT_FALSE(shown(p->takeButton));
    // Known amounts, one row per offer and one column per prize kind; the fourth offer reads the
    // last row, hence "x500" further down.
    p->tables = {{{1, 1, 1, 10, 20}, {2, 1, 1, 20, 30}, {3, 2, 2, 30, 40}, {4, 3, 3, 500, 600}}};
    seconds(6.1f);
    EXPECT_FALSE(shown(p->bossShow));
    ASSERT_TRUE(shown(p->takeButton));
    ASSERT_TRUE(shown(p->refreshButton));
    EXPECT_FALSE(shown(p->refreshVideoMark)) << "the first refresh is free";

    const int videos = Counters::get(Counter::DailyVideosWatched);
    // i is the offer each refresh should bring. Going to 2 is free, going to 3 and 4 costs a video
    // each, which makes the two videos counted after the loop.
    for (int i = 2; i <= 4; ++i) {
        tap("BtnRefresh");
        tap("BtnRefresh"); // a second tap during the change is not another refresh
        seconds(1.1f);
        EXPECT_EQ(p->offer, i);
        EXPECT_TRUE(p->refreshVideoMark->activeSelf()) << "later refreshes need a video";
    }
    EXPECT_EQ(Counters::get(Counter::DailyVideosWatched), videos + 2) << "two refreshes were videos";
    EXPECT_FALSE(shown(p->refreshButton)) << "three refreshes at most";
    EXPECT_EQ(p->cards[3].amountLabel->text, "x500");
    EXPECT_NE(p->cards[1].item, p->cards[2].item);

    tap("BtnOK");
    // Called directly, since the point is that the panel itself refuses a pick before the cards
    // are down; -1 means none chosen.
    p->ClaimReward(0); // still being dealt
    EXPECT_EQ(p->chosenCard(), -1);
    seconds(1.1f);
    ASSERT_TRUE(p->cardsTappable());
    tap("Card2");
    tap("Card4");
    ASSERT_EQ(p->chosenCard(), 2) << "one card only";
    const StageRewardPanel::Card chosen = p->cards[2];
    // With kind 1 the last row holds 3, so the card is worth 6, keeping it pays 6 and doubling it
    // pays 12.
    EXPECT_EQ(chosen.amount, 2 * p->tables[3][size_t(chosen.kind)]);
    seconds(1.1f);
    ASSERT_TRUE(p->offerOpen());
    EXPECT_EQ(p->basic.amount, chosen.amount);
    EXPECT_EQ(p->doubled.amount, 2 * chosen.amount);

    std::vector<int> before = holdings();
    const int played = Counters::get(Counter::DailyGamesPlayed);
    int heard = 0;
    p->prizePaid.add([&](int, int, int) { ++heard; });
    tap("BtnExchange");
    // Called on the panel, as tap would fail once the buttons are gone. Neither call may pay
    // again.
    p->BtnNo();
    p->BtnExchange();
    std::vector<int> after = holdings();
    before[size_t(holdingIndex(chosen.kind, chosen.item))] += 2 * chosen.amount;
    EXPECT_EQ(after, before) << "the doubled prize, once, and nothing else";
    EXPECT_EQ(heard, 1);
    step(2);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(match()->victoryScreen->gameObject()->activeSelf());
    EXPECT_EQ(Counters::get(Counter::DailyGamesPlayed), played + 1) << "the won level counts as played";
}

TEST_F(StageRewardPanelTest, WithoutAVideoTheRefreshAndTheDoublingStayUndoneButThePrizeCanBeKept) {
    StageRewardPanel* p = openAfterLevel8();
    ASSERT_NE(p, nullptr);
    seconds(6.1f);
    // The first refresh is free and brings offer 2; the second needs a video, and with no
    // videosPay here the offer stays at 2.
    tap("BtnRefresh");
    seconds(1.1f);
    tap("BtnRefresh");
    seconds(1.1f);
    EXPECT_EQ(p->offer, 2) << "only the free refresh happened";
    tap("BtnOK");
    seconds(1.1f);
    tap("Card0");
    seconds(1.1f);
    ASSERT_TRUE(p->offerOpen());
    const StageRewardPanel::Card prize = p->basic;
    std::vector<int> before = holdings();
    // Without a video nothing is paid, and the offer must stay open or the player would lose the
    // prize.
    tap("BtnExchange");
    EXPECT_EQ(holdings(), before);
    EXPECT_TRUE(p->offerOpen());
    tap("BtnNo");
    p->BtnNo(); // a second press, after the panel went
    before[size_t(holdingIndex(prize.kind, prize.item))] += prize.amount;
    EXPECT_EQ(holdings(), before);
    step(2);
    EXPECT_TRUE(match()->victoryScreen->gameObject()->activeSelf());
}

TEST_F(StageRewardPanelTest, EachStepOfThePanelFitsOnWideNarrowAndSquarishScreens) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}, std::pair{960, 720}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::set(w, h, 160);
        videosPay();
        StageRewardPanel* p = openAfterLevel8();
        ASSERT_NE(p, nullptr);
        GameObject* root = GameObject::findByName("HudCanvas");
        EXPECT_EQ(describe(checkLayout(root)), "") << "the beaten bosses";
        seconds(6.1f);
        // Uses up the free refresh, so the video mark is on the button when the layout is
        // measured.
        tap("BtnRefresh");
        seconds(1.1f);
        EXPECT_EQ(describe(checkLayout(root)), "") << "the cards, refresh with its video mark";
        tap("BtnOK");
        seconds(2.1f);
        EXPECT_EQ(describe(checkLayout(root)), "") << "dealt face down";
        tap("Card1");
        seconds(1.1f);
        EXPECT_EQ(describe(checkLayout(root)), "") << "the keep-or-double offer";
    }
}

} // namespace
