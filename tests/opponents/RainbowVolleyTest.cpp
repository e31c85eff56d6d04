// The rainbow volley: every arrow once, one after another, each with the player's damage.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/ArrowController.h"
#include "combat/StickmanArcherController.h"
#include "platform/anim/Animation.h"
#include "match/MatchFixture.h"
#include "opponents/RainbowVolley.h"

namespace game::test {
namespace {

// Follows a rainbow volley from the request on MatchHud to the last arrow. The request starts the
// archer's gesture at once, but the RainbowVolley object appears only after 0.8 seconds, and new
// requests are refused in the meantime. From then on the volley moves indices from unfired to
// fired until all seven have left.
class RainbowVolleyTest : public MatchTest {};

TEST_F(RainbowVolleyTest, SevenArrowsLeaveInRandomOrderOverThreeTenthsOfASecondWithThePlayersDamage) {
    openMatch(5, 10, 0, false);
    // Set before the request, so the arrows checked at the end must carry this value.
    player()->shotDamage = 37;
    MatchHud* gc = MatchHud::instance();
    ASSERT_TRUE(gc->startRainbowVolley());
    EXPECT_FALSE(gc->startRainbowVolley()) << "one volley at a time";
    step(1);
    // The archer plays its rainbow shot; the arrows wait its 0.8 s.
    ASSERT_TRUE(player()->archer && player()->archer->anim);
    EXPECT_TRUE(player()->archer->anim->isPlaying("Rainbow"));
    // One frame and 0.75 s stay just short of the 0.8 s gesture, so neither a volley object nor a
    // second request is allowed yet.
    seconds(0.75f);
    EXPECT_EQ(GameObject::findObjectOfType<RainbowVolley>(), nullptr) << "no arrow before the gesture ends";
    EXPECT_FALSE(gc->startRainbowVolley()) << "still being prepared";
    seconds(0.05f);
    // The extra frame takes the clock past 0.8 s and gives the new volley its first update, in
    // which one arrow leaves.
    step(1);
    RainbowVolley* r = GameObject::findObjectOfType<RainbowVolley>();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->arrowTemplates.size(), 7u);
    EXPECT_EQ(r->fired.size(), 1u) << "the first leaves at once";
    seconds(0.2f);
    EXPECT_LT(r->fired.size(), 7u);
    // Together with the 0.2 s before, this makes 0.35 s, a little more than the volley needs.
    seconds(0.15f);
    ASSERT_EQ(r->fired.size(), 7u);
    auto order = r->fired;
    std::sort(order.begin(), order.end());
    // After sorting, position i must hold index i, so a repeated or skipped arrow would fail.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(order[size_t(i)], i);
    EXPECT_TRUE(r->unfired.empty());
    for (auto& a : r->arrowTemplates) {
        ASSERT_TRUE(a);
        auto* arrow = a->getComponent<ArrowController>();
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->damage, 37);
        EXPECT_EQ(a->layer(), GameLayers::ArrowA);
    }
    EXPECT_TRUE(gc->startRainbowVolley()) << "ready again once the volley is out";
}

TEST_F(RainbowVolleyTest, TwoSeededVolleysNeedNotShareAnOrder) {
    openMatch(5, 10, 0, false);
    MatchHud* gc = MatchHud::instance();
    std::vector<std::vector<int>> orders;
    for (int v = 0; v < 4; ++v) {
        ASSERT_TRUE(gc->startRainbowVolley());
        // Waits out the gesture; the single step after it catches the volley with exactly one
        // arrow fired, which the search below relies on.
        seconds(0.8f);
        step(1);
        RainbowVolley* r = nullptr;
        for (RainbowVolley* x : GameObject::findObjectsOfType<RainbowVolley>())
            if (x->fired.size() == 1) r = x;
        ASSERT_NE(r, nullptr);
        // The Ref shows whether the volley still exists after the wait, before its list is read.
        Ref<RainbowVolley> keep = r;
        seconds(0.9f);
        ASSERT_TRUE(keep);
        orders.push_back(keep->fired);
    }
    // Compares the three later orders with the first and needs only one difference, because a
    // random order may repeat.
    EXPECT_TRUE(std::any_of(orders.begin() + 1, orders.end(), [&](const auto& o) { return o != orders[0]; }));
}

} // namespace
} // namespace game::test
