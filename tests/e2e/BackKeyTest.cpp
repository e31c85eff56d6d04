// Escape and the phone's back key: the newest screen goes back, the top screen quits.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTween.h"
#include "support/ContentFixture.h"

using namespace game;

namespace {

// Presses go in as scripted Escape input rather than as direct calls on the route, so the tests
// cover the path from the key to the handler or to the quit request.
class BackKeyTest : public test::ContentTest {
protected:
    void pressBack() {
        ScriptedInput s;
        s.keyPress(Key::Escape);
        play(s, 1);
    }
};

TEST_F(BackKeyTest, TheNewestHandlerTakesThePressAndNoneLeftQuits) {
    BackKeyRoute& route = BackKeyRoute::get();
    std::string calls;
    auto menu = route.push([&] { calls += "menu "; });
    auto pause = route.push([&] { calls += "pause "; });
    pressBack();
    EXPECT_EQ(calls, "pause ");
    // A screen below closing first leaves the top one in charge.
    route.pop(menu);
    pressBack();
    EXPECT_EQ(calls, "pause pause ");
    EXPECT_FALSE(engine->input().quitRequested());
    // A higher order stays on top of screens pushed after it.
    auto dialog = route.push([&] { calls += "dialog "; }, 10);
    auto late = route.push([&] { calls += "late "; });
    pressBack();
    EXPECT_EQ(calls, "pause pause dialog ");
    route.pop(dialog);
    // With the order 10 handler gone, late and pause were both pushed without an order, so the
    // newer one, late, takes the press.
    pressBack();
    EXPECT_EQ(calls, "pause pause dialog late ");
    route.pop(late);
    route.pop(pause);
    route.pop(pause); // twice is harmless
    // The route has to be empty here, or the next press would go to a handler and never become a
    // quit request.
    EXPECT_EQ(route.depth(), 0u);
    pressBack();
    EXPECT_TRUE(engine->input().quitRequested());
    EXPECT_EQ(calls, "pause pause dialog late ");
}

TEST_F(BackKeyTest, HandlerComponentsHoldTheKeyOnlyWhileShown) {
    GameObject* panel = GameObject::createRect("Panel");
    int backs = 0;
    panel->addComponent<BackHandler>()->onBack.add([&] { ++backs; });
    // The depth is first read after a step, but the hide and destroy checks below have no step in
    // between, so the handler must leave the route at once.
    step(1);
    EXPECT_EQ(BackKeyRoute::get().depth(), 1u);
    pressBack();
    EXPECT_EQ(backs, 1);
    panel->setActive(false);
    EXPECT_EQ(BackKeyRoute::get().depth(), 0u);
    // Shown again so that the panel is destroyed while it holds the key; after the hide alone the
    // depth would already be 0 and the last check would prove nothing.
    panel->setActive(true);
    destroyImmediate(panel);
    EXPECT_EQ(BackKeyRoute::get().depth(), 0u) << "a destroyed screen leaves the route";
}

TEST_F(BackKeyTest, ShowcaseClosesThePopupThenTheDailyPanelThenQuits) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Showcase"));
    step(5);
    GameObject* daily = GameObject::findByName("DailyBonus");
    GameObject* popup = GameObject::findByName("Popup", true);
    ASSERT_TRUE(daily && popup);
    // The daily panel is judged by how far its tween has run, not by its active flag as the popup
    // is: above 0.99 counts as in, below 0.01 as away.
    auto dailyIn = [&] { return daily->getComponent<TweenPosition>()->factor() > 0.99f; };
    GameObject::findByName("GiftButton")->getComponent<Button>()->click();
    step(40);
    ASSERT_TRUE(dailyIn());
    GameObject::findByName("SettingsButton")->getComponent<Button>()->click();
    step(40);
    ASSERT_TRUE(popup->activeSelf());

    pressBack();
    step(40);
    EXPECT_FALSE(popup->activeSelf()) << "the popup closed first";
    EXPECT_TRUE(dailyIn()) << "the panel below stays";
    pressBack();
    step(40);
    EXPECT_LT(daily->getComponent<TweenPosition>()->factor(), 0.01f) << "then the daily panel slid away";
    // Checked before the third press, to show that the first two were used up by the screens.
    EXPECT_FALSE(engine->input().quitRequested());
    pressBack();
    EXPECT_TRUE(engine->input().quitRequested()) << "and from the top screen the back key quits";
}

TEST_F(BackKeyTest, BuyingCoinsAddsCoinsForRubies) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Showcase"));
    step(5);
    Text* coins = GameObject::findByName("CoinCounter")->find("Amount")->getComponent<Text>();
    Text* rubies = GameObject::findByName("RubyCounter")->find("Amount")->getComponent<Text>();
    ASSERT_EQ(coins->text, "1,250");
    ASSERT_EQ(rubies->text, "36");
    // One purchase moves both counters: 1,250 + 500 = 1,750 coins and 36 - 5 = 31 rubies.
    GameObject::findByName("Coins")->getComponent<Button>()->click();
    step(2);
    EXPECT_EQ(coins->text, "1,750");
    EXPECT_EQ(rubies->text, "31");
    // Starts from the coins just bought: 1,750 - 90 = 1,660.
    GameObject::findByName("Bomb")->getComponent<Button>()->click();
    step(2);
    EXPECT_EQ(coins->text, "1,660") << "other items still cost coins";
}

} // namespace
