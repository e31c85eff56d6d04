/*
 * Checks what a player owns and the small saved settings: coins, rubies, items, best score,
 * control hand and the typed preferences. Amounts go through the wallet, the inventory or the
 * counters, which write the new value to the shared store at once; the wallet and the inventory
 * also tell their listeners. Wallet balances and tallies stay between 0 and the largest int,
 * whereas the inventory leaves such limits to its callers. Events belong to one engine but the
 * store does not, so a nested engine changes the same balances without being heard outside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "ProgressionFixture.h"
#include "progression/Counters.h"
#include "progression/GamePreferences.h"
#include "progression/HandSetting.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

class WalletTest : public test::ProgressionTest {};

TEST_F(WalletTest, FreshInstallValues) {
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_EQ(Counters::get(Counter::BestScore), 0);
    // A missing key means left-handed, although a stored 0 reads as right-handed in the
    // ControlHand test. The default is therefore not the usual 0.
    EXPECT_TRUE(HandSetting::isLeftHand());
    // Tallies cannot be negative, so a sum of 0 means that each of the four is 0.
    EXPECT_EQ(Counters::get(Counter::ShieldsPickedUp) + Counters::get(Counter::HealthPickedUp) +
                  Counters::get(Counter::FreezesPickedUp) + Counters::get(Counter::SuperArrowsPickedUp),
              0);
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), 1);
    EXPECT_EQ(Inventory::get().count(ItemKind::SuperArrow), 1);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield), 1);
    EXPECT_EQ(Inventory::get().count(ItemKind::Rainbow), 1);
    EXPECT_EQ(Wallet::get().rubies(), 0);
}

TEST_F(WalletTest, CoinsNeverGoBelowZeroAndAlwaysRing) {
    // This refers to the fixture's own vector, so it fills up as later payments are reported.
    const auto& heard = listenToWallet();
    Wallet::get().addCoins(300);
    // Only 300 coins are there to take, but the event carries the -500 that was asked for.
    // Spending is not refused here, so a caller must check the balance before it pays.
    Wallet::get().addCoins(-500);
    EXPECT_EQ(Wallet::get().coins(), 0);
    EXPECT_EQ(heard, (std::vector<int>{300, -500})) << "spending rings the coin sound too";
    Wallet::get().addCoins(std::numeric_limits<int>::max());
    Wallet::get().addCoins(1000);
    EXPECT_EQ(Wallet::get().coins(), std::numeric_limits<int>::max()) << "a huge reward saturates, never wraps";
    // The balance is at its maximum, so the sum is 2147483647 - 2147483648 = -1, which the floor
    // turns into 0.
    Wallet::get().addCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(Wallet::get().coins(), 0);
}

TEST_F(WalletTest, CoinsWithoutASoundPlayerStillCount) {
    LogCapture logs;
    // Nothing listens for coins in this test. The missing sound costs a log line, never the coins.
    Wallet::get().addCoins(5);
    EXPECT_EQ(Wallet::get().coins(), 5);
    EXPECT_TRUE(logs.contains("Coin sound skipped"));
}

TEST_F(WalletTest, TalliesClampAtZeroButInventoryIsLeftToItsCallers) {
    for (Counter t : {Counter::ShieldsPickedUp, Counter::HealthPickedUp, Counter::FreezesPickedUp,
                      Counter::SuperArrowsPickedUp}) {
        SCOPED_TRACE(Counters::key(t));
        Counters::add(t, 3);
        Counters::add(t, -10);
        EXPECT_EQ(Counters::get(t), 0);
        Counters::add(t, 2);
        EXPECT_EQ(Counters::get(t), 2);
    }
    Inventory::get().add(ItemKind::Shield, 10);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield), 11) << "the default 1 plus 10";
    // The health item goes from its default of 1 to a stored 0. That 0 must be kept apart from a
    // missing key, which would read as 1 again.
    Inventory::get().add(ItemKind::Health, -1);
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), 0);
    // Reads the raw key because count() would answer 1 for a kind that has never been written.
    EXPECT_EQ(Prefs::getInt("RainbowItem", -1), -1) << "untouched kinds stay unwritten";
}

TEST_F(WalletTest, BestScoreOnlyRises) {
    Counters::keepBest(Counter::BestScore, 40);
    Counters::keepBest(Counter::BestScore, 40);
    // An equal or lower score is ignored, so a match can report its score without comparing it
    // first.
    Counters::keepBest(Counter::BestScore, 12);
    EXPECT_EQ(Counters::get(Counter::BestScore), 40);
    Counters::keepBest(Counter::BestScore, 41);
    EXPECT_EQ(Counters::get(Counter::BestScore), 41);
}

TEST_F(WalletTest, ControlHand) {
    HandSetting::setLeftHand(false);
    EXPECT_EQ(Prefs::getInt("Hand"), 1);
    EXPECT_FALSE(HandSetting::isLeftHand());
    HandSetting::setLeftHand(true);
    EXPECT_EQ(Prefs::getInt("Hand"), 2);
    // Only 2 means left-handed; every other number here, including 0, reads as right-handed.
    for (int stored : {0, 3, -2}) {
        Prefs::setInt("Hand", stored);
        EXPECT_FALSE(HandSetting::isLeftHand()) << stored;
    }
}

// Each change must reach the file at once: a second connection sees it without any save call.
TEST_F(WalletTest, EveryChangeIsSavedAtOnce) {
    test::TempDir dir;
    Prefs::open(dir.path());
    const auto file = dir.path() / Prefs::fileName;
    // Opens the file anew on each call, so no value cached by an earlier read can hide a change
    // that was not written.
    auto reread = [&](const char* key, int def) { return PreferenceStore::open(file)->getInt(key, def); };
    Wallet::get().addCoins(70);
    EXPECT_EQ(reread("Coin", -1), 70);
    Counters::keepBest(Counter::BestScore, 9);
    EXPECT_EQ(reread("score", -1), 9);
    Counters::add(Counter::SuperArrowsPickedUp, 2);
    EXPECT_EQ(reread("superArrow", -1), 2);
    HandSetting::setLeftHand(false);
    EXPECT_EQ(reread("Hand", -1), 1);
    Inventory::get().add(ItemKind::Rainbow, 4);
    // Rainbows start at the unwritten default of 1, so adding 4 must store 5.
    EXPECT_EQ(reread("RainbowItem", -1), 5);
    // The preference object is a temporary that is gone after this line, so the 8 can only survive
    // in the store.
    GameIntegerPreference{"Typed", 3}.setValue(8);
    EXPECT_EQ(reread("Typed", -1), 8);
    Wallet::get().addRubies(6);
    EXPECT_EQ(reread("Diamond", -1), 6) << "rubies are saved with the write, not left for a later flush";
}

TEST_F(WalletTest, TypedPreferences) {
    GameBooleanPreference sound{"sound", true};
    EXPECT_TRUE(sound.getValue()) << "default true reads true when absent";
    sound.setValue(false);
    EXPECT_EQ(Prefs::getInt("sound", -1), 0);
    // Any number can sit under the key in an old save. The default of true does not help here,
    // since it applies only when the key is missing.
    Prefs::setInt("sound", 2);
    EXPECT_FALSE(sound.getValue()) << "only 1 is true";
    sound.setValue(true);
    EXPECT_EQ(Prefs::getInt("sound"), 1);

    GameFloatPreference level{"LevelBlackList", 1.f};
    EXPECT_EQ(level.getValue(), 1.f);
    level.setValue(12.f);
    EXPECT_EQ(level.getValue(), 12.f);
    GameStringPreference name{"nick", "Player"};
    EXPECT_EQ(name.getValue(), "Player");
    name.setValue("");
    EXPECT_EQ(name.getValue(), "") << "an empty string written is a value, not a missing key";
}

TEST_F(WalletTest, OrderPreferenceReportsNewOncePerOrder) {
    std::string today = "01/02/2026";
    // The lambda reads the local string on each call, so assigning a new date below is what starts
    // the next order.
    OrderPreference bonus([&] { return today; }, "DailyBonusSeen");
    EXPECT_TRUE(bonus.hasNew());
    bonus.Renew();
    EXPECT_FALSE(bonus.hasNew());
    // Acknowledging the same order twice is harmless, because the order stays the one already
    // seen.
    bonus.Renew();
    EXPECT_FALSE(bonus.hasNew());
    today = "02/02/2026";
    EXPECT_TRUE(bonus.hasNew());
    EXPECT_TRUE(bonus.hasNew()) << "asking does not acknowledge";
    bonus.Renew();
    EXPECT_FALSE(bonus.hasNew());
}

TEST_F(WalletTest, OrderIntegerPreferenceComputesOncePerOrder) {
    std::string today = "d1";
    int calls = 0;
    // Each computation returns 10 more than the one before, so the value itself tells which run
    // produced it: 10, 20, then 30. The key given here is only a prefix for two stored keys, one
    // for the value and one for the order it belongs to.
    OrderIntegerPreference spins([&] { return 10 * ++calls; }, [&] { return today; }, "Spin", 0);
    EXPECT_EQ(spins.valueKey, "Spinvalue");
    EXPECT_EQ(spins.orderKey, "Spinorder");
    EXPECT_EQ(spins.getValue(), 10);
    EXPECT_EQ(spins.getValue(), 10);
    // Stores the 3 together with the current order, so the next read returns it instead of
    // computing 20.
    spins.UpdateValue(3, today); // spent some today
    EXPECT_EQ(spins.getValue(), 3);
    EXPECT_EQ(calls, 1);
    today = "d2";
    // The 3 left from d1 is dropped, not carried over: a new order always begins with a computed
    // value.
    EXPECT_EQ(spins.getValue(), 20);
    EXPECT_EQ(spins.getValue(), 20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Prefs::getString("Spinorder"), "d2");
    // A value written without its order (old install) is recomputed once.
    Prefs::deleteKey("Spinorder");
    EXPECT_EQ(spins.getValue(), 30);
    EXPECT_EQ(calls, 3);
}

TEST_F(WalletTest, ChangesReportTheAmountAskedAndTheTotalKept) {
    std::vector<std::pair<int, int>> coins, rubies;
    Wallet& w = Wallet::get();
    // Amount and total are kept apart because they differ when a limit applies: spending 500 out
    // of 300 reports -500 with a total of 0.
    w.coinsChanged.add([&](const CoinsChanged& c) { coins.emplace_back(c.amount, c.total); });
    w.rubiesChanged.add([&](const RubiesChanged& r) { rubies.emplace_back(r.amount, r.total); });
    w.addCoins(300);
    w.addCoins(-500);
    w.addRubies(6);
    w.addRubies(-2);
    EXPECT_EQ(coins, (std::vector<std::pair<int, int>>{{300, 300}, {-500, 0}})) << "the total is the floored one";
    EXPECT_EQ(rubies, (std::vector<std::pair<int, int>>{{6, 6}, {-2, 4}}));
    EXPECT_EQ(w.rubies(), 4);
    // Set directly to one below the limit, so that adding 5 would pass it by four.
    Prefs::setInt("Diamond", std::numeric_limits<int>::max() - 1);
    w.addRubies(5);
    EXPECT_EQ(w.rubies(), std::numeric_limits<int>::max()) << "rubies saturate too";
}

// Listeners belong to the engine they joined: a nested engine (another test, a tool) has its
// own wallet events over the same store.
TEST_F(WalletTest, EachEngineHasItsOwnWalletEvents) {
    const auto& heard = listenToWallet();
    Wallet* outer = &Wallet::get();
    {
        // While this engine lives, Wallet::get() returns its wallet. The end of the block destroys
        // it and makes the outer one current again, which the pointer comparison below confirms.
        Engine inner;
        EXPECT_NE(&Wallet::get(), outer);
        Wallet::get().addCoins(7);
        Inventory::get().add(ItemKind::Health, 1);
    }
    EXPECT_TRUE(heard.empty()) << "the inner engine's payment rang in the outer one";
    EXPECT_EQ(&Wallet::get(), outer);
    EXPECT_EQ(Wallet::get().coins(), 7) << "the store is shared";
    Wallet::get().addCoins(1);
    // The balance is now 8, but the outer listener heard only the payment of 1 made in its own
    // engine.
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(WalletTest, InventoryKeepsEachKindUnderItsKeyAndReportsChanges) {
    struct Row {
        ItemKind kind;
        const char* key;
    };
    const Row rows[] = {{ItemKind::Shield, "shieldItem"},
                        {ItemKind::Health, "healthItem"},
                        {ItemKind::SuperArrow, "superArrowItem"},
                        {ItemKind::Rainbow, "RainbowItem"}};
    // Fails when a new item kind is added without a row for its key.
    ASSERT_EQ(std::size(rows), Inventory::kinds.size());
    std::vector<InventoryChanged> heard;
    Inventory& inv = Inventory::get();
    inv.changed.add([&](const InventoryChanged& c) { heard.push_back(c); });
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(Inventory::key(r.kind), r.key);
        // Each kind gets its own number, 10, 20, 30 and 40, so a mixed-up key shows as a wrong
        // count. Taking one away leaves 9, 19, 29 and 39.
        Prefs::setInt(r.key, 10 * ++n);
        EXPECT_EQ(inv.count(r.kind), 10 * n) << "reads an old save's count";
        inv.add(r.kind, -1);
        EXPECT_EQ(Prefs::getInt(r.key, -1), 10 * n - 1);
        // Calling back() on an empty vector is undefined, so the test has to stop here if no event
        // came.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().kind, r.kind);
        EXPECT_EQ(heard.back().amount, -1);
        EXPECT_EQ(heard.back().total, 10 * n - 1);
    }
    // One event per add() and none for the direct writes to the store, which go past the
    // inventory.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(inv.count(ItemKind::Shield), 9) << "a change of one kind leaves the others";
}

} // namespace
