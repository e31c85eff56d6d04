/*
 * Checks what the player's saved progress returns and stores: coins, tallies, items, best score,
 * control hand, typed and per-order preferences, and the ruby counter. Each test starts from the
 * fixture's fresh in-memory store, and many read the raw key as well as the accessor, so key names
 * and stored encodings are fixed by these tests too. The ruby tests also run frames, because the
 * counter starts and its label climbs over frames rather than inside the call that pays the
 * reward.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "ProgressionFixture.h"
#include "platform/render/Text.h"
#include "progression/DiamondControl.h"
#include "progression/GamePref.h"
#include "progression/GamePreferences.h"

using namespace game;

namespace {

class WalletTest : public test::ProgressionTest {};

TEST_F(WalletTest, FreshInstallValues) {
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(GamePref::getScore(), 0);
    EXPECT_TRUE(GamePref::isLeftHand());
    // Tallies clamp at zero, so a sum of zero can't hide a negative one behind a positive one.
    EXPECT_EQ(GamePref::getShield() + GamePref::getHealth() + GamePref::getRainbow() + GamePref::getSA(), 0);
    EXPECT_EQ(ItemPref::getHealthItem(), 1);
    EXPECT_EQ(ItemPref::getSuperArrowItem(), 1);
    EXPECT_EQ(ItemPref::getShieldItem(), 1);
    EXPECT_EQ(ItemPref::getRainbowItem(), 1);
    auto* d = GameObject::create("Rubies")->addComponent<DiamondControl>();
    // The counter starts on its first frame, so one must run before its total means anything.
    step();
    EXPECT_EQ(d->IndexDiamond, 0);
}

TEST_F(WalletTest, CoinsNeverGoBelowZeroAndAlwaysRing) {
    // The reference points at the fixture's live vector, so amounts reported after this line show
    // up in it.
    const auto& heard = listenToWallet();
    GamePref::addCoin(300);
    // 300 - 500 would be -200 and is held at 0, yet listeners hear the requested -500, not the 300
    // really taken.
    GamePref::addCoin(-500);
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(heard, (std::vector<int>{300, -500})) << "spending rings the coin sound too";
    // The balance is 0 here, so this lands exactly on the maximum and the next 1000 is what would
    // overflow.
    GamePref::addCoin(std::numeric_limits<int>::max());
    GamePref::addCoin(1000);
    EXPECT_EQ(GamePref::getCoin(), std::numeric_limits<int>::max()) << "a huge reward saturates, never wraps";
    // The largest int plus the smallest is -1, so this too ends on the clamp at 0.
    GamePref::addCoin(std::numeric_limits<int>::min());
    EXPECT_EQ(GamePref::getCoin(), 0);
}

TEST_F(WalletTest, CoinsWithoutASoundPlayerStillCount) {
    // No listener is attached in this test, which is the case that logs the skipped sound. The
    // capture has to exist before the coin is added.
    LogCapture logs;
    GamePref::addCoin(5);
    EXPECT_EQ(GamePref::getCoin(), 5);
    EXPECT_TRUE(logs.contains("Coin sound skipped"));
}

TEST_F(WalletTest, TalliesClampAtZeroButInventoryIsLeftToItsCallers) {
    using Get = int (*)();
    using Add = void (*)(int);
    // Plain function pointers let one body run the same steps over four getter and adder pairs.
    struct Tally {
        const char* name;
        Get get;
        Add add;
    };
    for (Tally t : {Tally{"shield", GamePref::getShield, GamePref::addShield},
                    Tally{"health", GamePref::getHealth, GamePref::addHealth},
                    Tally{"rainbow", GamePref::getRainbow, GamePref::addRainbow},
                    Tally{"sa", GamePref::getSA, GamePref::addSA}}) {
        SCOPED_TRACE(t.name);
        t.add(3);
        t.add(-10);
        EXPECT_EQ(t.get(), 0);
        // Shows that the clamped value itself is kept: 3 - 10 gives 0 and then 2. Clamping only on
        // reading would leave -7 stored, and this would read 0.
        t.add(2);
        EXPECT_EQ(t.get(), 2);
    }
    ItemPref::addShieldItem(10);
    EXPECT_EQ(ItemPref::getShieldItem(), 11) << "the default 1 plus 10";
    ItemPref::addHealthItem(-1);
    EXPECT_EQ(ItemPref::getHealthItem(), 0);
    // The fallback of -1 tells an absent key from a stored one; the accessor would answer its
    // default of 1 either way.
    EXPECT_EQ(Prefs::getInt("RainbowItem", -1), -1) << "untouched kinds stay unwritten";
}

TEST_F(WalletTest, BestScoreOnlyRises) {
    // Repeating 40 and then offering 12 both leave 40 in place; 41 is the smallest score that
    // replaces it.
    GamePref::updateScore(40);
    GamePref::updateScore(40);
    GamePref::updateScore(12);
    EXPECT_EQ(GamePref::getScore(), 40);
    GamePref::updateScore(41);
    EXPECT_EQ(GamePref::getScore(), 41);
}

TEST_F(WalletTest, ControlHand) {
    GamePref::setLeftHand(false);
    EXPECT_EQ(Prefs::getInt("Hand"), 1);
    EXPECT_FALSE(GamePref::isLeftHand());
    GamePref::setLeftHand(true);
    EXPECT_EQ(Prefs::getInt("Hand"), 2);
    // Only a stored 2 reads as left-handed. A stored 0 therefore differs from an absent key, which
    // reads as left-handed on a fresh install.
    for (int stored : {0, 3, -2}) {
        Prefs::setInt("Hand", stored);
        EXPECT_FALSE(GamePref::isLeftHand()) << stored;
    }
}

// Each change must reach the file at once: a second connection sees it without any save call.
TEST_F(WalletTest, EveryChangeIsSavedAtOnce) {
    test::TempDir dir;
    // Replaces the fixture's in-memory store with one backed by a file, since the test is about
    // what reaches the disk.
    Prefs::open(dir.path());
    const auto file = dir.path() / Prefs::fileName;
    // Opens a new store on every call, so the answer comes from the file and not from values held
    // by the store in use. A result of -1 means the key was never written.
    auto reread = [&](const char* key, int def) { return PreferenceStore::open(file)->getInt(key, def); };
    GamePref::addCoin(70);
    EXPECT_EQ(reread("Coin", -1), 70);
    GamePref::updateScore(9);
    EXPECT_EQ(reread("score", -1), 9);
    GamePref::addSA(2);
    EXPECT_EQ(reread("superArrow", -1), 2);
    GamePref::setLeftHand(false);
    EXPECT_EQ(reread("Hand", -1), 1);
    ItemPref::addRainbowItem(4);
    EXPECT_EQ(reread("RainbowItem", -1), 5);
    GameIntegerPreference{"Typed", 3}.setValue(8);
    EXPECT_EQ(reread("Typed", -1), 8);
    auto* d = GameObject::create("Rubies")->addComponent<DiamondControl>();
    step();
    // The file is read back with no frame in between, so the full 6 must be saved by the call
    // itself and not when the 0.1 s count-up ends.
    d->AddDiamond(6, 0.1f);
    EXPECT_EQ(reread("Diamond", -1), 6) << "rubies are saved with the write, not left for a later flush";
}

TEST_F(WalletTest, TypedPreferences) {
    GameBooleanPreference sound{"sound", true};
    EXPECT_TRUE(sound.getValue()) << "default true reads true when absent";
    sound.setValue(false);
    EXPECT_EQ(Prefs::getInt("sound", -1), 0);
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
    // The order is read through a lambda that captures the string by reference, so assigning to it
    // is enough to move the preference to a new order.
    OrderPreference bonus([&] { return today; }, "DailyBonusSeen");
    EXPECT_TRUE(bonus.hasNew());
    bonus.Renew();
    EXPECT_FALSE(bonus.hasNew());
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
    // Successive calls give 10, 20 and 30, so a returned value also tells which computation
    // produced it.
    OrderIntegerPreference spins([&] { return 10 * ++calls; }, [&] { return today; }, "Spin", 0);
    EXPECT_EQ(spins.valueKey, "Spinvalue");
    EXPECT_EQ(spins.orderKey, "Spinorder");
    EXPECT_EQ(spins.getValue(), 10);
    EXPECT_EQ(spins.getValue(), 10);
    // Overrides the value under the current order; the next read returns 3 without computing
    // again.
    spins.UpdateValue(3, today); // spent some today
    EXPECT_EQ(spins.getValue(), 3);
    EXPECT_EQ(calls, 1);
    today = "d2";
    // The stored order is still d1, so it no longer matches and the second computation runs.
    EXPECT_EQ(spins.getValue(), 20);
    EXPECT_EQ(spins.getValue(), 20);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Prefs::getString("Spinorder"), "d2");
    // A value written without its order (old install) is recomputed once.
    Prefs::deleteKey("Spinorder");
    // The value 20 is still stored, but without its order it can't be matched to d2, so it is
    // computed again.
    EXPECT_EQ(spins.getValue(), 30);
    EXPECT_EQ(calls, 3);
}

class RubyTest : public WalletTest {
protected:
    // Builds a started counter with its label attached. A stored count of 0 leaves the key absent,
    // as on a fresh install.
    DiamondControl* makeCounter(int stored) {
        if (stored) Prefs::setInt("Diamond", stored);
        GameObject* go = GameObject::createRect("Rubies");
        // Kept inactive until the label is assigned, so the component doesn't wake without it.
        go->setActive(false);
        auto* d = go->addComponent<DiamondControl>();
        label = GameObject::createRect("RubyLabel", go)->addComponent<Text>();
        d->LabelDiamond = label;
        go->setActive(true);
        step();
        return d;
    }
    Text* label = nullptr;
};

TEST_F(RubyTest, OverlappingCountUpsEndOnTheLatestTotal) {
    auto* d = makeCounter(100);
    EXPECT_EQ(label->text, "100");
    d->AddDiamond(30, 0.1f);
    // Half of the 0.1 s count-up has passed, so the label must be strictly between 100 and 130.
    step(3, 1.0 / 60.0); // 0.05 s
    const int midway = std::stoi(label->text);
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 130);
    d->AddDiamond(20, 0.1f);
    // The target moves at once, 100 + 30 + 20, while the label still has to climb there.
    EXPECT_EQ(d->DiamondBandau, 150);
    std::vector<int> shown{midway};
    for (int i = 0; i < 30; ++i) {
        step();
        shown.push_back(std::stoi(label->text));
    }
    // The second count-up takes over from where the label is: it never runs back, and it
    // climbs through the new 20 rather than jumping to the end.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 130 && v < 150; }))
        << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), 150);
    EXPECT_EQ(d->IndexDiamond, 150);
    EXPECT_EQ(Prefs::getInt("Diamond"), 150);
}

TEST_F(RubyTest, ARewardPaidBeforeTheCounterStartsCountsUpFromTheStoredRubies) {
    Prefs::setInt("Diamond", 100);
    GameObject* go = GameObject::createRect("Rubies");
    go->setActive(false);
    auto* d = go->addComponent<DiamondControl>();
    label = GameObject::createRect("RubyLabel", go)->addComponent<Text>();
    d->LabelDiamond = label;
    go->setActive(true); // awake, but no start until the next frame
    // The counter hasn't started, so the reward must build on the stored 100. Counting from zero
    // would show up below as a frame under 100.
    d->AddDiamond(10, 0.2f);
    std::vector<int> shown;
    for (int i = 0; i < 20; ++i) {
        step();
        shown.push_back(std::stoi(label->text));
    }
    EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 100) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), 110);
    EXPECT_EQ(d->DiamondBandau, 110);
}

TEST_F(RubyTest, ShortCountUpAfterALongOneStillEndsOnTheLatestTotal) {
    auto* d = makeCounter(100);
    d->AddDiamond(30, 2.f);
    step(3);
    d->AddDiamond(20, 0.1f);
    // Were the 2 s count-up still running, it would finish last and leave 130 on the label. 150
    // frames, about 2.5 s, go past its end.
    step(150); // well past the end of both
    EXPECT_EQ(label->text, "150");
}

TEST_F(RubyTest, CountUpRunsWhileTheGameIsPaused) {
    auto* d = makeCounter(5);
    Time::setTimeScale(0);
    d->AddDiamond(-5, 0.2f);
    // With the time scale at 0 the label can reach 0 only if the count-up runs on unscaled time.
    step(20);
    EXPECT_EQ(label->text, "0");
    Time::setTimeScale(1);
}

TEST_F(RubyTest, NewestCounterReplacesTheOldAndRewardsBeforeStartKeepTheStoredCount) {
    auto* first = makeCounter(40);
    GameObject* go = GameObject::create("Rubies2");
    auto* second = go->addComponent<DiamondControl>();
    EXPECT_EQ(DiamondControl::Diamond.get(), second);
    second->AddDiamond(2, 0.1f); // before its first frame
    step(20);
    // The second counter takes the stored 40 and adds the 2 paid before its start.
    EXPECT_EQ(second->IndexDiamond, 42);
    EXPECT_EQ(Prefs::getInt("Diamond"), 42);
    EXPECT_EQ(go->getComponent<DiamondControl>(), second);
    (void)first;
    // Only the new counter is left, so the pointer to the first one must not be used from here on.
    EXPECT_EQ(GameObject::findObjectsOfType<DiamondControl>(true).size(), 1u);
}

} // namespace
