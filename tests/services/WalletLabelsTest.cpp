// The coin and ruby labels are views of the wallet: they show it when they come on and count to
// every total it reports while they are on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/Wallet.h"
#include "services/WalletLabels.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class WalletLabelsTest : public test::EngineTest {
protected:
    WalletLabelsTest() { Prefs::use(PreferenceStore::inMemory()); }
    ~WalletLabelsTest() override { Prefs::close(); }

    // The object stays off until its Text is attached, so the label component does not wake
    // without something to write to. With wake false no frame is run, which leaves the label awake
    // but not yet started.
    template <typename L> L* makeLabel(const std::string& name, bool wake = true) {
        GameObject* go = GameObject::createRect(name);
        go->setActive(false);
        auto* l = go->addComponent<L>();
        l->label = GameObject::createRect("Number", go)->addComponent<Text>();
        go->setActive(true);
        if (wake) step();
        return l;
    }
    // The stored count has to be in place before the label is made, as the label shows the wallet
    // when it comes on. A count of 0 leaves the key unwritten.
    RubyLabel* makeRubyLabel(int stored) {
        if (stored) Prefs::setInt("Diamond", stored);
        RubyLabel* l = makeLabel<RubyLabel>("Rubies");
        label = l->label.get();
        return l;
    }
    Text* label = nullptr;
};

TEST_F(WalletLabelsTest, OverlappingCountUpsEndOnTheLatestTotal) {
    auto* d = makeRubyLabel(100);
    EXPECT_EQ(label->text, "100");
    d->countSeconds = 0.1f;
    // Starts a count from 100 to 130 over 0.1 s. After 0.05 s the label must be strictly between
    // the two, which proves that it counts and does not jump.
    Wallet::get().addRubies(30);
    step(3, 1.0 / 60.0); // 0.05 s
    const int midway = std::stoi(label->text);
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 130);
    // Arrives while the first count is still running, so the target becomes 130 + 20 = 150 at once
    // while the number on screen is still at midway.
    Wallet::get().addRubies(20);
    EXPECT_EQ(d->target(), 150);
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
    EXPECT_EQ(Wallet::get().rubies(), 150);
    EXPECT_EQ(Prefs::getInt("Diamond"), 150);
}

TEST_F(WalletLabelsTest, ARewardPaidBeforeTheLabelStartsCountsUpFromTheStoredRubies) {
    Prefs::setInt("Diamond", 100);
    auto* d = makeLabel<RubyLabel>("Rubies", false); // awake, but no start until the next frame
    label = d->label.get();
    d->countSeconds = 0.2f;
    Wallet::get().addRubies(10);
    std::vector<int> shown;
    for (int i = 0; i < 20; ++i) {
        step();
        shown.push_back(std::stoi(label->text));
    }
    // The reward makes the total 110 before the label has started. A count that began from 0 would
    // show a number below 100 in some frame, and the minimum catches it.
    EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 100) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown.back(), 110);
    EXPECT_EQ(d->target(), 110);
}

TEST_F(WalletLabelsTest, ShortCountUpAfterALongOneStillEndsOnTheLatestTotal) {
    auto* d = makeRubyLabel(100);
    d->countSeconds = 2.f;
    Wallet::get().addRubies(30);
    // Only 0.05 s of the 2 s count towards 130 has run when the 0.1 s count towards 150 begins.
    // The short one ends first, so a long one left running would bring the label back to 130.
    step(3);
    d->countSeconds = 0.1f;
    Wallet::get().addRubies(20);
    // 150 frames are 2.5 s, longer than the first count's full 2 s.
    step(150); // well past the end of both
    EXPECT_EQ(label->text, "150");
}

TEST_F(WalletLabelsTest, CountUpRunsWhileTheGameIsPaused) {
    auto* d = makeRubyLabel(5);
    d->countSeconds = 0.2f;
    Time::setTimeScale(0);
    Wallet::get().addRubies(-5);
    // 20 frames are a third of a second of real time, enough for the 0.2 s count from 5 down to 0
    // although game time stands still.
    step(20);
    EXPECT_EQ(label->text, "0");
    Time::setTimeScale(1);
}

TEST_F(WalletLabelsTest, EveryLabelShowsTheOneWalletAndRewardsBeforeStartKeepTheStoredCount) {
    auto* first = makeRubyLabel(40);
    auto* second = makeLabel<RubyLabel>("Rubies2", false);
    // The first label is running and the second has not started, yet both must end on 40 + 2 = 42.
    // The stored value is checked too, so the second label's start may not write an older count
    // back.
    Wallet::get().addRubies(2); // before the second label's first frame
    step(30);
    EXPECT_EQ(Wallet::get().rubies(), 42);
    EXPECT_EQ(Prefs::getInt("Diamond"), 42);
    EXPECT_EQ(first->label->text, "42");
    EXPECT_EQ(second->label->text, "42");
}

TEST_F(WalletLabelsTest, CoinLabelCountsToEachPaymentOnlyWhileItIsOn) {
    Prefs::setInt("Coin", 1000);
    auto* coins = makeLabel<CoinLabel>("Coins");
    coins->thousandsSeparators = true;
    // The label has already drawn itself as it came on, before the separators were switched on.
    // Showing the same number again redraws it in the new format.
    coins->show(coins->shown());
    EXPECT_EQ(coins->label->text, "1,000");
    Wallet::get().addCoins(500);
    step(10);
    const int midway = coins->shown();
    EXPECT_GT(midway, 1000) << "0.6 s count, a sixth of a second in";
    EXPECT_LT(midway, 1500);
    // With the 10 frames before, 40 frames make two thirds of a second, just past the 0.6 s count.
    step(30);
    EXPECT_EQ(coins->label->text, "1,500");

    coins->gameObject()->setActive(false);
    Wallet::get().addCoins(-200);
    EXPECT_EQ(coins->label->text, "1,500") << "a hidden label does not listen";
    // No frame is stepped before the check, so 1500 - 200 = 1300 must be set directly on enable
    // and not counted down to.
    coins->gameObject()->setActive(true);
    EXPECT_EQ(coins->label->text, "1,300") << "and shows the wallet as it comes back";
}

} // namespace
