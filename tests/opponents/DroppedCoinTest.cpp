// A dropped coin pays exactly once, when it reaches the counter; a coin whose flight a reload
// cut off was never promised and pays nothing, then or later.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "opponents/CoinCounterLabel.h"
#include "opponents/DroppedCoin.h"
#include "platform/render/Text.h"
#include "platform/render/Canvas.h"
#include "platform/resources/Resources.h"
#include "progression/Wallet.h"

namespace game::test {
namespace {

// Drops coins from the player's canvas and compares the wallet before, during and after the
// flight. A coin gets its value from dropCoin, flies for a little over 3.3 seconds, and on arrival
// must change the wallet, the match tally and the counter label together. The reload test cuts the
// flight at several moments and then waits long enough for a late payment to show.
class DroppedCoinTest : public MatchTest {
protected:
    Ref<GameObject> dropCoin(int cost) {
        GameObject* parent = player()->gameObject()->getComponentInParent<Canvas>(true)->gameObject();
        GameObject* coin = instantiate(Resources::load("CoinTake"), parent, false);
        coin->transform()->setPosition({200, 0, 0});
        // The amount is set before setActive(true), so code that runs on activation already finds
        // it.
        coin->getComponent<DroppedCoin>()->coins = cost;
        coin->setActive(true);
        return coin;
    }
};

TEST_F(DroppedCoinTest, ACoinPaysOnceOnArrivalAndTheMatchCountsItAtTheSameMoment) {
    openMatch(5, 10, 0, false);
    const int before = Wallet::get().coins();
    const int collected = match()->collectedCoin;
    // The Ref turns false once the coin is destroyed, which a raw pointer could not show.
    Ref<GameObject> coin = dropCoin(3);
    seconds(3.3f);
    EXPECT_EQ(Wallet::get().coins(), before) << "still in flight";
    EXPECT_EQ(match()->collectedCoin, collected);
    // Brackets the arrival between 3.3 s and 3.5 s after the drop.
    seconds(0.2f);
    EXPECT_EQ(Wallet::get().coins(), before + 3);
    EXPECT_EQ(match()->collectedCoin, collected + 3);
    EXPECT_FALSE(coin) << "the coin is gone once paid";
    CoinCounterLabel* counter = GameObject::findObjectOfType<CoinCounterLabel>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->bonusLabel);
    EXPECT_EQ(counter->bonusLabel->text, "+ 3");
    seconds(5);
    EXPECT_EQ(Wallet::get().coins(), before + 3) << "paid once only";
}

TEST_F(DroppedCoinTest, AReloadMidFlightPaysNothingThenOrAfter) {
    openMatch(5, 10, 0, false);
    const int before = Wallet::get().coins();
    // The last cut, at 3.3 s, falls just before the payment, as the test above shows.
    for (float cut : {0.5f, 2.5f, 3.3f}) {
        dropCoin(4);
        seconds(cut);
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        seconds(5);
        // The balance is compared with the one from before the loop, so a late payment from an
        // earlier round would also fail here.
        EXPECT_EQ(Wallet::get().coins(), before) << "cut at " << cut;
        // If the reload ends at the main menu, play has to be started again, because the next
        // dropCoin needs a player.
        if (MainMenuController* menu = MainMenuController::instance()) menu->PlayGame();
        step(2);
        ASSERT_NE(player(), nullptr);
    }
}

} // namespace
} // namespace game::test
