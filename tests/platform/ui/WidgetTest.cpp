/*
 * Checks sliders, buttons, scroll lists, toggles, layouts and UI tweens by building small widgets
 * on the fixture's canvas, stepping the engine and reading back values, anchors and positions.
 * Pointer tests play a ScriptedInput; where a state in mid-gesture matters, they pump it by hand
 * and look at a given frame. The canvas has its origin at the centre with y pointing up, and one
 * unit is one pixel, so expected numbers follow directly from the sizes given. Most tests step
 * once after building, before they send input or read a layout.
 */
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTween.h"
#include "UiTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

// Adds a ready-wired slider to the UI fixture; the scroll tests build on it in turn.
class WidgetTest : public UiTest {
protected:
    // A 400 wide horizontal slider centred at the origin, 0..10, with fill and handle.
    Slider* makeSlider(Vec2 centre = {}, float lo = 0, float hi = 10) {
        // The box's own image catches presses anywhere along the track.
        GameObject* go = box("Slider", centre, {400, 40});
        auto* s = go->addComponent<Slider>();
        s->minValue = lo;
        s->maxValue = hi;
        GameObject* fill = GameObject::createRect("Fill", go);
        fill->rectTransform()->stretchToParent();
        // The fill is drawn over the track and must not catch hits itself.
        fill->addComponent<Image>()->raycastTarget = false;
        // An empty rect as large as the track. The handle is placed by anchors inside it, so an
        // anchor of 0.5 means the middle of the track.
        GameObject* area = GameObject::createRect("HandleArea", go);
        area->rectTransform()->stretchToParent();
        GameObject* handle = box("Handle", {}, {40, 40}, area);
        // The slider moves whatever these two point to, so without them the value would change but
        // nothing would show it.
        s->fillRect = fill->rectTransform();
        s->handleRect = handle->rectTransform();
        return s;
    }
};

TEST_F(WidgetTest, SliderFollowsThePointerAndClampsAtBothEnds) {
    Slider* s = makeSlider();
    std::vector<float> changes;
    s->onValueChanged.add([&](float v) { changes.push_back(v); });
    step();
    ScriptedInput in;
    // The track runs from -200 to 200, so -100 is (-100 + 200) / 400 = 0.25 of it, or 2.5 on a
    // range of 0 to 10.
    in.press(px({-100, 0})); // a quarter along the track
    in.dragTo(px({600, 0}), 5).wait(1);
    in.dragTo(px({-600, 30}), 5).release();
    // A second press at the left end, where the value is 0 already; nothing here may push it out
    // of range.
    in.press(px({-200, 0}));
    in.dragTo(px({-200, 0}), 1);
    while (in.pump(engine->input())) {
        step();
        if (in.frame() == 1) {
            EXPECT_NEAR(s->value(), 2.5f, 1e-4);
        }
        // One frame of press, five of dragging and one of waiting make seven. The pointer is then
        // 400 past the right end and the value stays at 10.
        if (in.frame() == 7) {
            EXPECT_FLOAT_EQ(s->value(), 10);
        }
    }
    step();
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_FLOAT_EQ(changes.front(), 2.5f);
    // The listeners matter as much as the final value: not even a passing value outside the range
    // may be reported.
    for (float v : changes) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 10);
    }
    // The fill and the handle show the value.
    s->setValue(5);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin().x, 0.5f);
}

TEST_F(WidgetTest, SliderValuesAreClampedRoundedAndGuarded) {
    Slider* s = makeSlider({}, 1, 5);
    step();
    struct Case {
        bool whole;
        float in, out;
    };
    // NaN and infinity are ignored rather than clamped: infinity leaves the value at 2.4 and does
    // not push it to the maximum of 5.
    for (Case c : {Case{false, 7, 5}, Case{false, -3, 1}, Case{false, 2.25f, 2.25f}, Case{true, 2.6f, 3}, Case{true, 2.4f, 2},
                   Case{false, NAN, 2.4f}, Case{false, INFINITY, 2.4f}}) {
        SCOPED_TRACE(c.in);
        // Set before the start point on purpose of order: after a whole-number case, 2.4 would
        // otherwise be rounded to 2 and the NaN case would start from the wrong value.
        s->wholeNumbers = c.whole;
        // For the whole-number cases the 0 is clamped to the minimum of 1, so the rounding to 3 or
        // 2 is a visible change.
        s->setValue(c.whole ? 0 : 2.4f); // start point
        s->setValue(c.in);
        EXPECT_FLOAT_EQ(s->value(), c.out);
    }
}

TEST_F(WidgetTest, SliderDirectionsMapThePressAlongTheirAxis) {
    struct Case {
        SliderDirection dir;
        float expected;  // value for a press a quarter of the way from the left / bottom
        // The fill's lower and upper anchor along the slider's axis. Reversed directions grow from
        // the far end: at 0.75 the fill reaches from 0.25 to 1.
        float fillMinAxis, fillMaxAxis;
    };
    for (Case c : {Case{SliderDirection::LeftToRight, 0.25f, 0, 0.25f}, Case{SliderDirection::RightToLeft, 0.75f, 0.25f, 1},
                   Case{SliderDirection::BottomToTop, 0.25f, 0, 0.25f}, Case{SliderDirection::TopToBottom, 0.75f, 0.25f, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        bool vertical = c.dir == SliderDirection::BottomToTop || c.dir == SliderDirection::TopToBottom;
        Slider* s = makeSlider({}, 0, 1);
        s->direction = c.dir;
        // Turned upright with the same length, so a press at y -100 is again a quarter of the way
        // along.
        if (vertical) s->rectTransform()->setSizeDelta({40, 400});
        step();
        ScriptedInput in;
        in.tap(px(vertical ? Vec2{0, -100} : Vec2{-100, 0}));
        play(in);
        EXPECT_NEAR(s->value(), c.expected, 1e-4);
        RectTransform* fill = s->fillRect.get();
        EXPECT_NEAR(vertical ? fill->anchorMin().y : fill->anchorMin().x, c.fillMinAxis, 1e-4);
        EXPECT_NEAR(vertical ? fill->anchorMax().y : fill->anchorMax().x, c.fillMaxAxis, 1e-4);
        // The next slider is built at the same place, so the old one must be gone before it is
        // tapped.
        destroy(s->gameObject());
        step();
    }
}

TEST_F(WidgetTest, SpriteSwapButtonShowsPressedAndDisabledSprites) {
    // The game's button art is not the engine's: plain stand-ins by the same names.
    for (const char* name : {"Button_Green", "Button_Orange", "Button_Grey"}) {
        SpriteData d;
        d.name = name;
        d.width = d.height = 4;
        // One entry per pixel: 4 * 4 = 16, matching the width and height above.
        d.pixels.assign(16, 0xffffffffu);
        Sprites::add(d);
    }
    GameObject* go = box("Btn", {}, {200, 80});
    auto* img = go->getComponent<Image>();
    // The sprite shown before the press is the one the button has to return to; only the pressed
    // and disabled sprites are given to it.
    img->sprite = "Button_Green";
    auto* b = go->addComponent<Button>();
    b->transition = Transition::SpriteSwap;
    b->pressedSprite = "Button_Orange";
    b->disabledSprite = "Button_Grey";
    step();
    ScriptedInput in;
    in.press(px({0, 0})).wait(2).release().wait(2);
    while (in.pump(engine->input())) {
        step();
        // The button is still held at frame 2, since the release comes after the wait of two
        // frames.
        if (in.frame() == 2) {
            EXPECT_EQ(img->sprite.name(), "Button_Orange");
        }
    }
    // The mouse still rests on the button, but no highlighted sprite was set, so it shows its
    // normal one.
    EXPECT_EQ(img->sprite.name(), "Button_Green");
    EXPECT_EQ(img->color, Color::white()); // no tint in sprite-swap mode
    b->interactable = false;
    step();
    EXPECT_EQ(img->sprite.name(), "Button_Grey");
}

TEST_F(WidgetTest, TwoFingersDragTwoSlidersAtOnce) {
    Slider* a = makeSlider({0, 150});
    Slider* b = makeSlider({0, -150});
    step();
    ScriptedInput in;
    // Each finger grabs its slider at a different end, so a mix-up between the two pointers would
    // show in both values.
    in.press(px({-200, 150}), 0).sameTime().press(px({200, -150}), 1);
    in.dragTo(px({0, 150}), 4, 0).sameTime().dragTo(px({100, -150}), 4, 1);
    in.release(0).sameTime().release(1);
    play(in);
    // Finger 0 ends in the middle of its track, giving 5; finger 1 ends at x 100, which is 300 /
    // 400 of the way, giving 7.5.
    EXPECT_NEAR(a->value(), 5, 1e-4);
    EXPECT_NEAR(b->value(), 7.5f, 1e-4);
}

// Adds a vertical list whose scroll offset runs from 0 at the top to 900 - 300 = 600 at the
// bottom.
class ScrollTest : public WidgetTest {
protected:
    // A 300x300 viewport with a 300x900 column of content, top edge showing.
    ScrollView* makeList(ScrollMovement movement) {
        GameObject* view = box("View", {}, {300, 300});
        view->addComponent<RectMask>();
        auto* sv = view->addComponent<ScrollView>();
        sv->movementType = movement;
        GameObject* content = GameObject::createRect("Content", view);
        auto* rt = content->rectTransform();
        // Anchored to the viewport's top edge and stretched across its width, which is why the
        // size below has 0 for x.
        rt->setAnchors({0, 1}, {1, 1});
        // With the pivot on the top edge as well, an anchored y of 0 lines up both top edges, and
        // a larger y moves the content up to show what lies further down.
        rt->setPivot({0.5f, 1});
        rt->setSizeDelta({0, 900});
        rt->setAnchoredPosition({});
        sv->content = rt;
        return sv;
    }
    float y(ScrollView* sv) { return sv->content->anchoredPosition().y; }
};

TEST_F(ScrollTest, ClampedListStopsAtItsEdges) {
    ScrollView* sv = makeList(ScrollMovement::Clamped);
    step();
    ScriptedInput in;
    in.swipe(px({0, -100}), px({0, -400}), 6); // pull down past the top
    play(in);
    EXPECT_FLOAT_EQ(y(sv), 0);
    ScriptedInput up;
    // The finger travels 1040 up, more than the 600 there is to scroll; the 60 frames of waiting
    // give the fling time to die at the edge.
    up.swipe(px({0, -140}), px({0, 900}), 10).wait(60); // fling far past the bottom
    play(up);
    EXPECT_NEAR(y(sv), 600, 1e-3); // 900 of content - 300 of view
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-4);
    // The speed must be dropped at the edge, not just the position held, or the list would still
    // count as moving.
    EXPECT_EQ(sv->velocity(), Vec2{});
}

TEST_F(ScrollTest, WheelScrollsTheListUnderTheMouseAndStopsAtItsEdges) {
    ScrollView* sv = makeList(ScrollMovement::Elastic);
    // A card inside the list takes the hit; the wheel must still reach the list.
    GameObject* card = box("Card", {0, -150}, {280, 600}, sv->content->gameObject());
    // The position now counts from the content's top edge: 150 below it is the centre of the view,
    // right under the mouse position used later.
    card->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    step();
    auto& in = engine->input();
    // No mouse position over the list has been given yet, so this wheel turn has no list to act on
    // and must not be saved up for later.
    in.pushMouseWheel({0, -3}); // the mouse is not over the list yet
    step();
    EXPECT_FLOAT_EQ(y(sv), 0);
    in.pushMouseMove(px({0, 0}));
    in.pushMouseWheel({0, -3}); // towards the user: further down the list
    step();
    // Three notches move the list by 120, so one notch is 40 units.
    EXPECT_NEAR(y(sv), 120, 1e-3);
    // Five notches would be 200 up from 120, so 80 of them must be cut off at the top.
    in.pushMouseWheel({0, 5}); // back up, past the top
    step();
    EXPECT_NEAR(y(sv), 0, 1e-3) << "the wheel never pulls an elastic list past its edge";
    // Each round asks for 400 units, 2000 in all, far more than the 600 available.
    for (int i = 0; i < 5; ++i) {
        in.pushMouseWheel({0, -10});
        step();
    }
    EXPECT_NEAR(y(sv), 600, 1e-3);
}

TEST_F(ScrollTest, HorizontalStripClampsOnItsOwnAxisOnly) {
    GameObject* view = box("Strip", {}, {400, 120});
    auto* sv = view->addComponent<ScrollView>();
    sv->horizontal = true;
    sv->vertical = false;
    sv->movementType = ScrollMovement::Clamped;
    GameObject* content = GameObject::createRect("Row", view);
    auto* rt = content->rectTransform();
    // Anchored and pivoted on the left edge, the row shows its start at x 0 and its end at x -600.
    rt->setAnchors({0, 0}, {0, 1});
    rt->setPivot({0, 0.5f});
    rt->setSizeDelta({1000, 0});
    sv->content = rt;
    step();
    EXPECT_NEAR(sv->horizontalNormalizedPosition(), 0, 1e-4); // left edge showing
    ScriptedInput in;
    in.swipe(px({150, 0}), px({-450, 90}), 8).wait(60); // far left and a little up
    play(in);
    EXPECT_NEAR(rt->anchoredPosition().x, -600, 1e-3); // 1000 of content - 400 of view
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0);       // the other axis never moves
    EXPECT_NEAR(sv->horizontalNormalizedPosition(), 1, 1e-4);
    // The setter moves the content at once, without a step: a quarter of the 600 units is -150.
    sv->setHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(rt->anchoredPosition().x, -150, 1e-3);
}

TEST_F(ScrollTest, ElasticListStretchesThenSpringsBack) {
    ScrollView* sv = makeList(ScrollMovement::Elastic);
    step();
    ScriptedInput in;
    in.press(px({0, 100})).dragTo(px({0, -100}), 6).release().wait(90);
    while (in.pump(engine->input())) {
        step();
        // The press and six frames of dragging bring the finger to its lowest point just before
        // the release.
        if (in.frame() == 7) {
            // Pulled 200 past the top, the content gives way, but by less than the finger moved.
            EXPECT_LT(y(sv), -20);
            EXPECT_GT(y(sv), -200);
        }
    }
    // The 90 frames after the release are enough for the spring to pull the content back to the
    // edge.
    EXPECT_NEAR(y(sv), 0, 0.5);
}

TEST_F(ScrollTest, InertiaKeepsAFlungListMovingWithinItsBounds) {
    ScrollView* sv = makeList(ScrollMovement::Elastic);
    step();
    ScriptedInput in;
    // The finger moves 120 up in four frames, fast enough to leave a speed behind when it lifts.
    in.swipe(px({0, -120}), px({0, 0}), 4);
    play(in);
    float atRelease = y(sv);
    step(10);
    EXPECT_GT(y(sv), atRelease + 5); // still gliding
    // Four more seconds must bring the speed down to exactly zero, not merely close to it, so a
    // resting list does not creep on.
    step(240);
    EXPECT_EQ(sv->velocity(), Vec2{});
    EXPECT_GE(y(sv), 0);
    EXPECT_LE(y(sv), 600.5f);
}

TEST_F(ScrollTest, NormalizedPositionRoundTripsAndButtonsInsideStillClick) {
    ScrollView* sv = makeList(ScrollMovement::Elastic);
    GameObject* item = box("Item", {0, -50}, {200, 80}, sv->content->gameObject());
    // Anchored to the top of the content, the item's centre lies 50 below the view's top edge at
    // 150, hence at y 100.
    item->rectTransform()->setAnchors({0.5f, 1}, {0.5f, 1});
    item->addComponent<Recorder>();
    step();
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 1, 1e-4); // top showing
    sv->setVerticalNormalizedPosition(0.5f);
    // The normalized value runs against the offset: 1 is the top at 0, 0 is the bottom at 600, and
    // 0.5 gives 300.
    EXPECT_NEAR(y(sv), 300, 1e-3);
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 0.5f, 1e-4);
    sv->setVerticalNormalizedPosition(1);
    step();
    ScriptedInput tap;
    tap.tap(px({0, 100})); // the item sits 100 above the view's centre
    play(tap);
    EXPECT_EQ(events, (V{"Item:down", "Item:up", "Item:click"}));
    // Content scrolled out of the viewport is clipped out of hits too.
    sv->setVerticalNormalizedPosition(0);
    step();
    events.clear();
    // The same tap again: scrolled to the bottom, the item has moved up by 600 to y 700, far above
    // the view.
    tap.rewind();
    play(tap);
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    GameObject* groupGo = box("Tabs", {}, {600, 100});
    auto* group = groupGo->addComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at x -200, 0 and 200, so the taps at 200 hit the last one.
        auto* t = box("Tab" + std::to_string(i), {-200.f + 200.f * i, 0}, {150, 80}, groupGo)->addComponent<Toggle>();
        // The group links the tabs: switching one on turns the other off without the tab knowing
        // about it.
        t->group = group;
        tabs.push_back(t);
    }
    tabs[0]->setIsOn(true);
    step();
    ScriptedInput in;
    in.tap(px({200, 0})).tap(px({200, 0})); // the second tap may not switch the last one off
    play(in);
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_FALSE(tabs[1]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(group->activeToggle(), tabs[2]);
    // With this flag set, the same tap that was refused before clears the last tab, and the group
    // reports null as its active one.
    group->allowSwitchOff = true;
    ScriptedInput off;
    off.tap(px({200, 0}));
    play(off);
    EXPECT_EQ(group->activeToggle(), nullptr);
}

TEST_F(WidgetTest, GridPlacesCellsRowByRowAndFitsItsHeight) {
    // Wide enough for exactly three columns: 5 + 3 * 100 + 2 * 10 + 5 = 330. The height of 10 is a
    // placeholder that fitHeight replaces.
    GameObject* g = box("Grid", {}, {330, 10});
    // With the pivot at the top, a change of height leaves the top edge at y 0, which the
    // positions below are counted from.
    g->rectTransform()->setPivot({0.5f, 1});
    auto* grid = g->addComponent<GridLayout>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {5, 5, 10, 10};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->fitHeight = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(box("Cell" + std::to_string(i), {}, {20, 20}, g));
    cells[4]->setActive(false); // inactive children take no cell
    // Added after the inactive one, it takes the free place next to Cell3: second row, second
    // column.
    cells.push_back(box("Cell5", {}, {20, 20}, g));
    step();
    EXPECT_FLOAT_EQ(g->rectTransform()->rect().height, 10 + 50 + 5 + 50 + 10);
    // World centres: the grid's top edge is at y 0, its left edge at x -165.
    auto centre = [](GameObject* c) { return c->transform()->position().xy(); };
    struct Case {
        int cell;
        Vec2 at;
    };
    // Cell 3 opens the second row: x is -165 + 5 + 50 = -110, y is -10 - 55 - 25 = -90, where 55
    // is a row plus its gap. Cell 5 sits one column of 100 + 10 further right, at x 0.
    for (Case c : {Case{0, {-165 + 5 + 50, -10 - 25}}, Case{2, {-165 + 5 + 220 + 50, -35}}, Case{3, {-110, -10 - 55 - 25}},
                   Case{5, {-110 + 110, -90}}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_NEAR(centre(cells[c.cell]).x, c.at.x, 1e-3);
        EXPECT_NEAR(centre(cells[c.cell]).y, c.at.y, 1e-3);
        // The children were made 20 by 20; the grid gives them its own cell size.
        EXPECT_EQ(cells[c.cell]->rectTransform()->rect().size(), (Vec2{100, 50}));
    }
}

TEST_F(WidgetTest, RowAndColumnLayoutsStackChildrenWithSpacingAndAlignment) {
    GameObject* row = box("Row", {}, {400, 100});
    auto* h = row->addComponent<HorizontalLayout>();
    h->spacing = 10;
    // 20 on the left and right leaves 360 of the 400 for the children.
    h->padding = {20, 20, 0, 0};
    h->childAlignment = TextAnchor::MiddleCenter;
    GameObject* a = box("A", {}, {50, 40}, row);
    GameObject* b = box("B", {}, {100, 60}, row);
    GameObject* col = box("Col", {}, {200, 10});
    col->rectTransform()->setPivot({0.5f, 1});
    auto* v = col->addComponent<VerticalLayout>();
    v->spacing = 5;
    // Stretches the children across the column, so their width of 30 becomes the full 200; their
    // heights stay as given.
    v->controlCrossSize = true;
    v->fitHeight = true;
    GameObject* c = box("C", {}, {30, 40}, col);
    GameObject* d = box("D", {}, {30, 20}, col);
    step();
    // Row: 50 + 10 + 100 = 160 wide, centred in 400 - 40 of room.
    EXPECT_NEAR(a->transform()->position().x, -80 + 25, 1e-3);
    EXPECT_NEAR(b->transform()->position().x, -80 + 60 + 50, 1e-3);
    EXPECT_NEAR(b->transform()->position().y, 0, 1e-3);
    // Column: fits 40 + 5 + 20, children stretched to the full width, stacked from the top.
    EXPECT_FLOAT_EQ(col->rectTransform()->rect().height, 65);
    EXPECT_FLOAT_EQ(c->rectTransform()->rect().width, 200);
    EXPECT_NEAR(c->transform()->position().y, -20, 1e-3);
    // D lies below C and the gap: 40 + 5 + 10 = 55 down to its centre.
    EXPECT_NEAR(d->transform()->position().y, -55, 1e-3);
}

TEST_F(WidgetTest, TweensLandOnTheirEndValuesForwardsAndBackwards) {
    GameObject* panel = box("Panel", {}, {200, 200});
    // Three tweens share one panel without clashing because each drives another property:
    // position, scale and alpha.
    auto* slide = panel->addComponent<TweenPosition>();
    slide->from = {-800, 0};
    slide->to = {0, 40};
    slide->duration = 0.25f;
    slide->easing = EaseType::OutBack; // overshoots on the way, must still land exactly
    auto* pop = panel->addComponent<TweenScale>();
    pop->from = {0, 0, 1};
    pop->to = {1, 1, 1};
    pop->easing = EaseType::OutElastic;
    auto* fade = panel->addComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    int finished = 0;
    slide->onFinished.add([&] { ++finished; });
    step();

    // The list type is spelled out because the three pointers have different types, so a plain
    // braced list could not deduce a common one.
    for (UiTween* t : std::initializer_list<UiTween*>{slide, pop, fade}) t->playForward();
    engine->time().timeScale = 0; // a paused game still animates its menus
    step(30);
    // Exact equality: the overshooting eases must finish on the end value itself and not on a
    // rounded neighbour of it.
    EXPECT_EQ(panel->rectTransform()->anchoredPosition(), (Vec2{0, 40}));
    EXPECT_EQ(panel->transform()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(panel->getComponent<CanvasGroup>()->alpha, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(slide->isPlaying());

    for (UiTween* t : std::initializer_list<UiTween*>{slide, pop, fade}) t->playReverse();
    // Two frames into the way back: far enough to have left the end, too early to have arrived.
    step(2);
    EXPECT_TRUE(slide->isPlaying());
    EXPECT_GT(slide->factor(), 0);
    EXPECT_LT(slide->factor(), 1);
    EXPECT_NE(panel->rectTransform()->anchoredPosition(), (Vec2{0, 40}));
    step(30);
    EXPECT_EQ(panel->rectTransform()->anchoredPosition(), (Vec2{-800, 0}));
    EXPECT_EQ(panel->transform()->localScale(), (Vec3{0, 0, 1}));
    EXPECT_FLOAT_EQ(panel->getComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FALSE(panel->getComponent<CanvasGroup>()->blocksRaycasts); // faded out: clicks pass
    // onFinished fires at the end of either direction, once for opening and once for closing.
    EXPECT_EQ(finished, 2);
}

TEST_F(WidgetTest, ToggleOpensAClosedPanelAndClosesAnOpenOne) {
    GameObject* drawer = box("Drawer", {}, {100, 100});
    auto* slide = drawer->addComponent<TweenPosition>();
    slide->from = {900, 0};
    slide->to = {400, 0};
    slide->duration = 0.2f;
    // Puts the tween at its start, so the first toggle finds the drawer closed and plays forwards.
    slide->resetToBeginning();
    step();
    slide->toggle(); // closed: opens
    step(20);
    EXPECT_EQ(drawer->rectTransform()->anchoredPosition(), (Vec2{400, 0}));
    slide->toggle(); // open: closes
    // The whole way takes 0.2 s or 12 frames, so after 3 the drawer is still moving.
    step(3);
    slide->toggle(); // half way out: turns round and opens again
    // Turning round needs no more than one full way, so 20 frames are enough to be open again.
    step(20);
    EXPECT_EQ(drawer->rectTransform()->anchoredPosition(), (Vec2{400, 0}));
    slide->toggle();
    step(20);
    EXPECT_EQ(drawer->rectTransform()->anchoredPosition(), (Vec2{900, 0}));
}

TEST_F(WidgetTest, TweenDelayLoopAndPingPong) {
    GameObject* go = box("T", {}, {10, 10});
    auto* t = go->addComponent<TweenRotation>();
    t->from = 0;
    t->to = 90;
    t->duration = 1;
    t->delay = 0.5f;
    t->easing = EaseType::Linear;
    step();
    t->playForward();
    step(29); // just under half a second: still waiting
    EXPECT_FLOAT_EQ(t->factor(), 0);
    // 60 frames in total are one second: half of it went into the delay, so the tween is half way
    // through.
    step(31);
    EXPECT_NEAR(t->factor(), 0.5f, 0.02f);

    t->delay = 0;
    t->style = TweenStyle::PingPong;
    // The earlier run stopped at about half way; without this reset the ping-pong would not start
    // from 0 and the timing below would be off.
    t->resetToBeginning();
    t->playForward();
    step(90); // up in one second, half way back down in the next half
    EXPECT_NEAR(t->factor(), 0.5f, 0.02f);
    EXPECT_FALSE(t->forward());
    // A ping-pong does not finish at either end, so it is still playing after turning round.
    EXPECT_TRUE(t->isPlaying());
}

} // namespace
