// The item panel of a match: using owned items, buying and using one at once, the counts and
// prices shown, the remembered open state and the mirrored layout for the right hand.
#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "combat/HealthController.h"
#include "match/ItemCountLabel.h"
#include "match/ItemPanelButton.h"
#include "match/ItemPanelController.h"
#include "opponents/RainbowVolley.h"
#include "combat/ShieldController.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game::test {
namespace {

using Item = ItemPanelController::Item;
using Use = ItemPanelController::Use;

// Every test in this fixture starts in a running match on level 5. The helpers set stock and coins
// to an exact number, so a test states its starting point and not a change.
class ItemPanelTest : public MatchTest {
protected:
    void SetUp() override {
        openMatch(5, 10, 0, false);
        step(2);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests use
        // panel() and player() without checking them again.
        ASSERT_NE(panel(), nullptr);
        ASSERT_NE(player(), nullptr);
    }
    static ItemPanelController* panel() { return ItemPanelController::instance(); }
    // Sets the owned count of one item by adding the difference, which may be negative: with 3
    // owned and n = 1 it adds -2. Whatever is not one of the three items named in the chain falls
    // through to Rainbow.
    static void setOwned(Item item, int n) {
        const ItemKind kind = item == Item::Shield       ? ItemKind::Shield
                              : item == Item::Health     ? ItemKind::Health
                              : item == Item::SuperArrow ? ItemKind::SuperArrow
                                                         : ItemKind::Rainbow;
        Inventory::get().add(kind, n - Inventory::get().count(kind));
    }
    static void setCoins(int n) { Wallet::get().addCoins(n - Wallet::get().coins()); }
    bool shielded() { return player()->gameObject()->getComponentInChildren<ShieldController>(false) != nullptr; }
    static int volleys() { return int(GameObject::findObjectsOfType<RainbowVolley>().size()); }
};

// With none owned, exactly the price gives Bought, an empty wallet and a shield; one coin less
// gives NotEnoughCoin and changes nothing. The count ends at 0 in both cases, because a bought
// item is used up by the same tap.
TEST_F(ItemPanelTest, WithNoneLeftATapBuysAndUsesOneForExactlyThePriceAndOneCoinShortOnlyShakes) {
    const int price = panel()->priceOf(Item::Shield);
    // A price of 0 would leave no short case to test: price - 1 would ask for a wallet of -1.
    ASSERT_GT(price, 0);
    struct Case {
        int coins;
        Use expect;
        int coinsAfter;
        bool shield;
    };
    for (Case c : {Case{price, Use::Bought, 0, true}, Case{price - 1, Use::NotEnoughCoin, price - 1, false}}) {
        // The first case leaves a shield up, which would make the second case see one it never
        // paid for. The step after it lets the removal take effect before the next tap.
        for (auto* s : player()->gameObject()->getComponentsInChildren<ShieldController>(true)) destroy(s->gameObject());
        step(1);
        setOwned(Item::Shield, 0);
        setCoins(c.coins);
        EXPECT_EQ(panel()->touch(Item::Shield), c.expect) << c.coins;
        step(1);
        EXPECT_EQ(Wallet::get().coins(), c.coinsAfter);
        EXPECT_EQ(Inventory::get().count(ItemKind::Shield), 0);
        EXPECT_EQ(shielded(), c.shield);
    }
    // A second tap while the shield is up neither applies nor costs.
    setCoins(price * 3);
    // The last case of the loop failed, so no shield is up and none is owned here, and this tap
    // has to buy.
    EXPECT_EQ(panel()->touch(Item::Shield), Use::Bought);
    EXPECT_EQ(panel()->touch(Item::Shield), Use::NotApplied);
    // Three prices minus one: only the first of the two taps was paid for.
    EXPECT_EQ(Wallet::get().coins(), price * 2);
}

// Walks an owned item through refusal and use. A tap without effect leaves the stock alone, and a
// tap with effect takes exactly one.
TEST_F(ItemPanelTest, OwnedItemsAreSpentOnlyWhenTheirEffectAppliesAndNeverBelowZero) {
    HealthController* h = player()->health.get();
    ASSERT_NE(h, nullptr);
    setOwned(Item::Health, 2);
    // With no coins, a successful tap below can only come from the owned stock.
    setCoins(0);
    EXPECT_EQ(panel()->touch(Item::Health), Use::NotApplied); // full health
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), 2);
    // A negative amount is damage. At 60 % health the heal has something to restore, so the same
    // tap that was refused above now works.
    h->addHealth(-h->maximumHealth * 0.4f);
    EXPECT_EQ(panel()->touch(Item::Health), Use::Used);
    EXPECT_FLOAT_EQ(h->currentHealth, h->maximumHealth); // the heal caps at full health
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), 1);

    setOwned(Item::SuperArrow, 1);
    EXPECT_EQ(panel()->touch(Item::SuperArrow), Use::Used);
    EXPECT_TRUE(player()->armourPiercing);
    // The power is still on from the tap before, yet the answer is NotEnoughCoin: with none owned,
    // missing coins are reported ahead of an effect that is already active. With 500 coins the
    // same tap gives NotApplied and costs nothing.
    EXPECT_EQ(panel()->touch(Item::SuperArrow), Use::NotEnoughCoin); // none left, no coins
    EXPECT_EQ(Inventory::get().count(ItemKind::SuperArrow), 0);
    setCoins(500);
    EXPECT_EQ(panel()->touch(Item::SuperArrow), Use::NotApplied); // the power is already on
    EXPECT_EQ(Inventory::get().count(ItemKind::SuperArrow), 0);
    EXPECT_EQ(Wallet::get().coins(), 500);
}

// The stock goes 3, 2, 2, 1 over the three taps: the one at half a second is refused, and the one
// at a full second is accepted again.
TEST_F(ItemPanelTest, TwoRainbowTapsWithinTheVolleysPreparationStartOneVolley) {
    setOwned(Item::Rainbow, 3);
    EXPECT_EQ(panel()->touch(Item::Rainbow), Use::Used);
    seconds(0.5f);
    EXPECT_EQ(panel()->touch(Item::Rainbow), Use::NotApplied);
    // No RainbowVolley exists yet when the second tap is refused, so looking for a volley in the
    // scene would not be enough to block it.
    EXPECT_EQ(volleys(), 0) << "the archer's rainbow shot comes first";
    EXPECT_EQ(Inventory::get().count(ItemKind::Rainbow), 2);
    seconds(0.5f);
    EXPECT_EQ(volleys(), 1);
    EXPECT_EQ(panel()->touch(Item::Rainbow), Use::Used);
    EXPECT_EQ(Inventory::get().count(ItemKind::Rainbow), 1);
}

// The archer is hurt first so that the heal would apply; the pause is then the only reason left
// for refusing the tap.
TEST_F(ItemPanelTest, TapsWhilePausedAreIgnored) {
    setOwned(Item::Health, 1);
    player()->health->addHealth(-player()->health->maximumHealth * 0.4f);
    Time::setTimeScale(0);
    EXPECT_EQ(panel()->touch(Item::Health), Use::Paused);
    // The time scale is set through a static call, so it is put back to 1 here and not left at 0.
    Time::setTimeScale(1);
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), 1);
}

// The label has two children that take turns: PriceLayout at a count of 0, Number above it.
TEST_F(ItemPanelTest, ACountOfZeroShowsThePriceAndAGiftOfTenShowsTen) {
    GameObject* slot = panel()->gameObject()->find("health");
    auto* count = slot->getComponentInChildren<ItemCountLabel>(true);
    ASSERT_NE(count, nullptr);
    setOwned(Item::Health, 0);
    // The stock was changed directly and not by a tap, so the panel is told to refresh its labels
    // before they are read.
    panel()->UpdateItemNumber();
    EXPECT_TRUE(count->gameObject()->find("PriceLayout")->activeSelf());
    EXPECT_FALSE(count->gameObject()->find("Number")->activeSelf());
    Inventory::get().add(ItemKind::Health, 10);
    panel()->UpdateItemNumber();
    EXPECT_FALSE(count->gameObject()->find("PriceLayout")->activeSelf());
    GameObject* number = count->gameObject()->find("Number");
    EXPECT_TRUE(number->activeSelf());
    EXPECT_EQ(number->getComponentInChildren<Text>(true)->text, "10");
    // The lookup by name accepts upper case, and a name that matches no item counts as 0.
    EXPECT_EQ(ItemCountLabel::countOf("HEALTH"), 10);
    EXPECT_EQ(ItemCountLabel::countOf("arrows"), 0);
}

TEST_F(ItemPanelTest, ThePanelStartsOpenOnAFreshInstallAndRemembersBeingClosed) {
    // The key was absent: the panel opened and wrote its open state.
    EXPECT_EQ(Prefs::getInt("panel", -1), 1);
    auto* tab = GameObject::findObjectOfType<ItemPanelButton>();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isShow());
    tab->switchPanel();
    EXPECT_EQ(Prefs::getInt("panel", 1), 0);
    // Loading the scene again builds a new panel, so its closed state can only come from the
    // stored key. The old tab pointer belongs to the former scene and is looked up afresh below.
    ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
    step(2);
    if (MainMenuController* menu = MainMenuController::instance()) menu->PlayGame();
    step(3);
    tab = GameObject::findObjectOfType<ItemPanelButton>();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->shown());
    // Closed means both that the slider rests at its hidden position and that every slot is
    // inactive.
    EXPECT_FLOAT_EQ(tab->slider->localPosition().x, ItemPanelButton::hiddenX);
    for (GameObject* s : ItemPanelController::instance()->gameObject()->children()) EXPECT_FALSE(s->activeSelf());
}

// The layout for either hand: the panel sits on the side away from the aiming hand and its
// labels read the right way round.
class ItemPanelHandTest : public MatchTest {};

TEST_F(ItemPanelHandTest, TheRightHandsPanelIsMirroredToTheLeftWithItsLabelsReadable) {
    for (bool right : {false, true}) {
        ASSERT_TRUE(engine->scenes().loadSceneNow(right ? "PlayingSceneRight" : "PlayingScene"));
        step(2);
        if (MainMenuController* menu = MainMenuController::instance()) menu->PlayGame();
        step(3);
        ItemPanelController* p = ItemPanelController::instance();
        ASSERT_NE(p, nullptr) << right;
        float x = p->transform()->position().x;
        // One comparison covers both scenes: x must be negative for the right hand, and zero or
        // more for the left.
        EXPECT_EQ(x < 0, right) << "panel at x " << x;
        for (const char* slot : {"shield", "health", "superArrow", "Rainbow"}) {
            GameObject* icon = p->gameObject()->find(std::string(slot) + "/icon");
            ASSERT_NE(icon, nullptr) << slot;
            // lossyScale multiplies in the scales of all parents. If a parent is mirrored with -1,
            // the icon needs a flip of its own, since -1 x -1 = 1 reads the right way round.
            EXPECT_GT(icon->transform()->lossyScale().x, 0) << slot << " right " << right;
        }
    }
}

} // namespace
} // namespace game::test

namespace game::test {
namespace {

// The arena is also built as the menu's scene: the items reach the player there too, and
// nowhere without a match.
TEST_F(ItemPanelHandTest, ItemsReachThePlayerInEveryArenaSceneAndNoOneElsewhere) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("MainMenu"));
    step(2);
    if (MainMenuController* menu = MainMenuController::instance()) menu->PlayGame();
    step(3);
    // Guards the next line, which dereferences the match controller.
    ASSERT_NE(MatchController::instance(), nullptr);
    EXPECT_EQ(ItemPanelController::getPlayer(), MatchController::instance()->player.get());
    EXPECT_NE(ItemPanelController::getPlayer(), nullptr);
    ASSERT_TRUE(engine->scenes().loadSceneNow("StartScene"));
    step(2);
    EXPECT_EQ(ItemPanelController::getPlayer(), nullptr);
    // Without a match there is no player to pass, and a null target is answered with NoTarget.
    EXPECT_EQ(ItemPanelController::use(ItemPanelController::Item::Shield, 0, nullptr), ItemPanelController::Use::NoTarget);
}

} // namespace
} // namespace game::test
