// Boots the game's content the way the launcher does and plays it with scripted input.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/ui/Slider.h"
#include "support/ContentFixture.h"

using namespace game;

namespace {

// Loads real scenes, feeds them scripted pointer input and reads the widgets back. The two
// screenOf overloads supply the pixels to aim at: the one taking a name looks the object up and
// passes it to the one taking a pointer, which converts through the nearest canvas. A scene has to
// be loaded and stepped before either is called, since they look at live objects and their current
// positions.
class ShowcaseTest : public test::ContentTest {
protected:
    // Screen pixel of an object's rect centre.
    Vec2 screenOf(const std::string& name) {
        // A name that isn't found fails the test but doesn't stop it: the null goes on to the
        // other overload, which answers with a default Vec2.
        GameObject* go = GameObject::findByName(name);
        EXPECT_NE(go, nullptr) << name;
        return screenOf(go);
    }
    Vec2 screenOf(GameObject* go) {
        if (!go) return {};
        Canvas* c = go->getComponentInParent<Canvas>();
        Vec2 world = go->transform()->position().xy();
        // canvasToScreen takes canvas coordinates, so the world point first goes through the
        // canvas's inverse transform. An object under no canvas keeps its world position.
        return c ? c->canvasToScreen(c->transform()->inverseTransformPoint({world, 0}).xy()) : world;
    }
};

TEST_F(ShowcaseTest, EveryRegisteredSceneLoadsAndRuns) {
    auto& scenes = engine->scenes();
    ASSERT_GE(scenes.sceneCount(), 2);
    LogCapture log;
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        ASSERT_TRUE(scenes.loadSceneNow(scenes.sceneByIndex(i).name));
        step(120);
        EXPECT_GT(engine->objectCount(), 10u) << scenes.sceneByIndex(i).name;
    }
    EXPECT_FALSE(log.contains(LogLevel::Error, "")) << "no scene logs an error while it runs";
}

TEST_F(ShowcaseTest, ClicksAndDragsReachTheWidgets) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("Showcase"));
    step(3);
    Text* taps = GameObject::findByName("TapCount")->getComponent<Text>();
    ScriptedInput clicks;
    Vec2 playAt = screenOf("PlayButton");
    clicks.tap(playAt).wait(3).tap(playAt).wait(3);
    play(clicks, 2);
    // The number is searched for with the brackets around it, so 12 or 20 taps would not match.
    EXPECT_NE(taps->text.find(">2<"), std::string::npos) << taps->text;

    auto* slider = GameObject::findObjectOfType<Slider>();
    ASSERT_NE(slider, nullptr);
    float before = slider->value();
    ASSERT_TRUE(slider->handleRect);
    Vec2 knob = screenOf(slider->handleRect->gameObject());
    ScriptedInput drag;
    drag.swipe(knob, knob + Vec2{120, 0}, 8);
    play(drag, 2);
    EXPECT_GT(slider->value(), before) << "dragging the knob right raises the value";
}

} // namespace
