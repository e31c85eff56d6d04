// The rainbow volley: every arrow once, one after another, each with the player's damage.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/ArrowController.h"
#include "match/MatchFixture.h"
#include "opponents/RainBow.h"

namespace game::test {
namespace {

// Starts volleys through GameControl and inspects the RainBow object that appears a frame later.
// Its fired list records the arrow indices in the order they left, while ran must be empty once
// all seven are out. The control refuses a second volley until the first has finished preparing,
// so the tests have to wait between starts.
class RainBowTest : public MatchTest {};

TEST_F(RainBowTest, SevenArrowsLeaveInRandomOrderOverThreeTenthsOfASecondWithThePlayersDamage) {
    openMatch(5, 10, 0, false);
    // An unusual damage value shows that the arrows took theirs from the player.
    player()->Dame = 37;
    GameControl* gc = GameControl::instance();
    ASSERT_TRUE(gc->CreateRainBow());
    EXPECT_FALSE(gc->CreateRainBow()) << "one volley at a time";
    step(1);
    RainBow* r = GameObject::findObjectOfType<RainBow>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->ArrowPreb.size(), 7u);
    EXPECT_EQ(r->fired.size(), 1u) << "the first leaves at once";
    seconds(0.2f);
    EXPECT_LT(r->fired.size(), 7u);
    seconds(0.15f);
    ASSERT_EQ(r->fired.size(), 7u);
    auto order = r->fired;
    // Sorting a copy and comparing it with 0 to 6 proves that each index was fired exactly once,
    // whatever the order.
    std::sort(order.begin(), order.end());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(order[size_t(i)], i);
    EXPECT_TRUE(r->ran.empty());
    for (auto& a : r->ArrowPreb) {
        ASSERT_TRUE(a);
        auto* arrow = a->getComponent<ArrowController>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->damage, 37);
        EXPECT_EQ(a->layer(), GameLayers::ArrowA);
    }
    seconds(0.5f);
    EXPECT_TRUE(gc->CreateRainBow()) << "ready again after its preparation";
}

TEST_F(RainBowTest, TwoSeededVolleysNeedNotShareAnOrder) {
    openMatch(5, 10, 0, false);
    GameControl* gc = GameControl::instance();
    std::vector<std::vector<int>> orders;
    for (int v = 0; v < 4; ++v) {
        ASSERT_TRUE(gc->CreateRainBow());
        step(1);
        RainBow* r = nullptr;
        // Earlier volleys may still be in the scene. One frame after its start the new one has
        // fired a single arrow, which tells it apart from those that have fired all seven.
        for (RainBow* x : GameObject::findObjectsOfType<RainBow>())
            if (x->fired.size() == 1) r = x;
        ASSERT_NE(r, nullptr);
        Ref<RainBow> keep = r;
        // Long enough for all seven arrows to leave and for the next CreateRainBow to be accepted.
        seconds(0.9f);
        ASSERT_TRUE(keep);
        orders.push_back(keep->fired);
    }
    // Seven arrows allow 5040 orders, so two volleys may match by chance. It is enough that one of
    // the three later orders differs from the first.
    EXPECT_TRUE(std::any_of(orders.begin() + 1, orders.end(), [&](const auto& o) { return o != orders[0]; }));
}

} // namespace
} // namespace game::test
