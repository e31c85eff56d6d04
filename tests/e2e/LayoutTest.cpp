// The layout check on small screens with one known fault each, then on the real screens.
#include <gtest/gtest.h>

#include "content/SceneKit.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Toggle.h"
#include "support/ContentFixture.h"

using namespace game;
using namespace game::content::kit;
using Kind = LayoutIssue::Kind;

namespace {

// Offers a bare canvas to build small layouts on, with no scene around it. One frame runs before
// the canvas is handed out, and removing it again is left to the caller.
class LayoutTest : public test::ContentTest {
protected:
    GameObject* canvas() {
        GameObject* c = GameObject::createRect("Canvas");
        c->addComponent<Canvas>();
        step(1);
        return c;
    }
};

TEST_F(LayoutTest, EachKindOfFaultIsFoundAndMarkedIntentIsNot) {
    struct Case {
        const char* name;
        // A plain function pointer, so a builder cannot capture anything and has to put all it
        // makes under the canvas it is given.
        void (*build)(GameObject* canvas);
        std::vector<Kind> want; // empty: a sound layout
    };
    const Case cases[] = {
        {"apart", [](GameObject* c) {
             // The centres are 200 apart and the pictures 100 wide, which leaves a gap of 100.
             picture("A", c, "Panel", {-100, 0}, {100, 100});
             picture("B", c, "Panel", {100, 0}, {100, 100});
         }, {}},
        {"crossing siblings", [](GameObject* c) {
             // A spans -90 to 10 across and B -10 to 90, so they share a strip 20 wide; upwards
             // they share 70.
             picture("A", c, "Panel", {-40, 0}, {100, 100});
             picture("B", c, "Panel", {40, 30}, {100, 100});
         }, {Kind::Overlap}},
        {"a crossing marked as meant", [](GameObject* c) {
             // The same places as in the case before. Only the mark on B differs, and one marked
             // side is enough.
             picture("A", c, "Panel", {-40, 0}, {100, 100});
             picture("B", c, "Panel", {40, 30}, {100, 100})->addComponent<LayoutIntent>()->overlaps = true;
         }, {}},
        {"an icon on its plate", [](GameObject* c) {
             // A child drawn inside its parent is not a crossing; the overlap rule is about
             // siblings.
             GameObject* plate = picture("Plate", c, "Panel", {}, {200, 100});
             picture("Icon", plate, "Coin", {0, 0}, {40, 40});
         }, {}},
        {"a backdrop covering its parent", [](GameObject* c) {
             GameObject* sky = rect("Sky", c, {}, {});
             // The sky fills its whole parent and so crosses its sibling A completely, yet counts
             // as a backdrop and needs no mark.
             sky->rectTransform()->stretchToParent();
             image(sky, "Bg_Sky");
             picture("A", c, "Panel", {}, {100, 100});
         }, {}},
        {"a button over its panel's edge", [](GameObject* c) {
             GameObject* p = picture("Panel", c, "Panel", {}, {200, 200});
             // The button reaches from 60 to 120 while the panel ends at 100, so it hangs over by
             // 20.
             picture("Button", p, "Button_Green", {90, 0}, {60, 60});
         }, {Kind::Overhang}},
        {"a marked badge over the edge", [](GameObject* c) {
             GameObject* p = picture("Panel", c, "Panel", {}, {200, 200});
             picture("Badge", p, "Coin", {100, 100}, {30, 30})->addComponent<LayoutIntent>()->overhangs = true;
         }, {}},
        {"a container's child leaves the picture below it", [](GameObject* c) {
             GameObject* p = picture("Panel", c, "Panel", {}, {200, 200});
             // The row has no picture of its own, so its child is measured against the panel
             // further up. Far spans 80 to 110 and passes the panel's edge at 100.
             GameObject* row = rect("Row", p, {}, {100, 40});
             picture("Far", row, "Coin", {95, 0}, {30, 30});
         }, {Kind::Overhang}},
        {"cut by the screen edge", [](GameObject* c) { picture("A", c, "Panel", {620, 0}, {100, 100}); }, {Kind::OffScreen}},
        {"parked wholly off screen", [](GameObject* c) { picture("A", c, "Panel", {900, 0}, {100, 100}); }, {}},
        {"text wider than its rect", [](GameObject* c) { label(c, "T", "A LONG TITLE HERE", {}, {80, 40}, 30, Color::white(), true); }, {Kind::TextOverflow}},
        {"text at the coin's edge", [](GameObject* c) {
             // The coin spans -42 to -18 and the text's rect starts at -28, so the two share 10
             // units. This is reported as touching text and not as an overlap.
             GameObject* price = rect("Price", c, {}, {92, 30});
             picture("Coin", price, "Coin", {-30, 0}, {24, 24});
             label(price, "Amount", "8888", {4, 0}, {64, 30}, 22);
         }, {Kind::TextTouches}},
        {"text clear of the coin", [](GameObject* c) {
             GameObject* price = rect("Price", c, {}, {120, 30});
             // Here the coin ends at -34 and the text's rect starts at -26, a gap of 8.
             picture("Coin", price, "Coin", {-46, 0}, {24, 24});
             label(price, "Amount", "8888", {14, 0}, {80, 30}, 22);
         }, {}},
        {"a caption on its bar", [](GameObject* c) {
             // The caption's rect matches the bar exactly. Text lying wholly on a picture is a
             // caption, not text that touches its edge.
             GameObject* hp = rect("Health", c, {}, {300, 40});
             picture("Bar", hp, "HealthBar_Back", {}, {300, 30});
             label(hp, "Value", "80 / 100", {}, {300, 30}, 20);
         }, {}},
        {"a hidden popup is not looked at", [](GameObject* c) {
             // Across, these two would share a strip 20 wide, so only the inactive popup keeps the
             // case free of faults.
             GameObject* p = picture("Popup", c, "Panel", {-40, 0}, {100, 100});
             picture("Other", c, "Panel", {40, 0}, {100, 100});
             p->setActive(false);
         }, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        GameObject* c = canvas();
        tc.build(c);
        step(1);
        std::vector<LayoutIssue> got = checkLayout(c);
        std::vector<Kind> kinds;
        for (const LayoutIssue& i : got) kinds.push_back(i.kind);
        // The whole list is compared, so an extra issue fails a case just as a missing one does.
        EXPECT_EQ(kinds, tc.want) << describe(got);
        // Removed at once, so that the next case starts with a canvas of its own and nothing left
        // from this one.
        destroyImmediate(c);
    }
}

struct Aspect {
    const char* name;
    int w, h;
};
// The height stays at 720 and only the width changes, for example 1560 / 720 = 19.5 / 9.
const Aspect kAspects[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

// Every scene in the build list, so a new screen is checked the day it is registered.
TEST_F(LayoutTest, EveryRegisteredSceneHoldsItsLayoutAsItOpens) {
    auto& scenes = engine->scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        const std::string name = scenes.sceneByIndex(i).name;
        for (Aspect a : kAspects) {
            SCOPED_TRACE(name + " at " + a.name);
            // Set before loading, so the scene opens at this size.
            Screen::set(a.w, a.h, 160);
            ASSERT_TRUE(scenes.loadSceneNow(name));
            step(90); // what slides and pops in on opening has arrived
            // Only root objects that carry a Canvas themselves are checked; a canvas deeper in the
            // tree is not looked up here.
            for (GameObject* root : engine->roots())
                if (root->getComponent<Canvas>()) {
                    EXPECT_EQ(describe(checkLayout(root)), "") << root->name();
                }
        }
    }
}

TEST_F(LayoutTest, ShowcaseHoldsItsLayoutOnWideNarrowAndSquarishScreens) {
    for (Aspect a : kAspects) {
        SCOPED_TRACE(a.name);
        Screen::set(a.w, a.h, 160);
        // Loading again for each screen shape also resets the tab and panels that the previous
        // round left changed.
        ASSERT_TRUE(engine->scenes().loadSceneNow("Showcase"));
        step(60); // the title's pop-in has settled
        GameObject* root = GameObject::findByName("ShowcaseCanvas");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(describe(checkLayout(root)), "") << "as it opens";

        // Every state a player reaches with a tap: the other tab, the daily panel, the popup.
        GameObject* heroesTab = GameObject::findByName("TabHEROES");
        ASSERT_NE(heroesTab, nullptr);
        // The toggle and the buttons below are driven directly, not by a tap on screen, so this
        // covers layout and not whether a finger can reach them.
        heroesTab->getComponent<Toggle>()->setIsOn(true);
        step(30);
        EXPECT_EQ(describe(checkLayout(root)), "") << "heroes tab";
        GameObject::findByName("GiftButton")->getComponent<Button>()->click();
        step(60);
        EXPECT_EQ(describe(checkLayout(root)), "") << "daily panel open";
        // Nothing here closes the daily panel first, so the steps build on each other and their
        // order decides what the last check sees.
        GameObject::findByName("SettingsButton")->getComponent<Button>()->click();
        step(60);
        EXPECT_EQ(describe(checkLayout(root)), "") << "popup open";
    }
}

} // namespace
