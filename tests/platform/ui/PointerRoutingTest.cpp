/*
 * Feeds scripted mouse and touch input through the event system and checks which object receives
 * which event, in what order. Tests place boxes on the fixture's canvas, record input with
 * ScriptedInput in screen pixels converted by px(), and play it frame by frame. Handlers append to
 * one shared journal, so comparing it with a full list proves the events that came, their order
 * and the absence of others. Entries with a number after # come from a touch; those of Recorder
 * without one come from the mouse.
 */
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerTrigger.h"
#include "UiTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class PointerRoutingTest : public UiTest {};

TEST_F(PointerRoutingTest, TopMostTargetTakesThePressAndClick) {
    // Under covers x -100 to 100 and Over covers -50 to 150. The tap at 60 lies in both, the one
    // at -90 only in Under.
    box("Under", {0, 0}, {200, 200})->addComponent<Recorder>();
    box("Over", {50, 0}, {200, 200})->addComponent<Recorder>(); // later sibling: drawn on top
    ScriptedInput s;
    s.tap(px({60, 0})).tap(px({-90, 0}));
    play(s);
    EXPECT_EQ(events, (V{"Over:down", "Over:up", "Over:click", "Under:down", "Under:up", "Under:click"}));
}

TEST_F(PointerRoutingTest, WhatLetsAPressThroughAndWhatBlocksIt) {
    // Each row changes the cover in one way before the tap; a null expectedClick means that
    // nothing at all may be journalled.
    struct Case {
        const char* name;
        void (*cover)(GameObject* over);
        const char* expectedClick;
    };
    const Case cases[] = {
        {"non-raycast image passes through", [](GameObject* o) { o->getComponent<Image>()->raycastTarget = false; }, "Under:click"},
        {"label passes through", [](GameObject* o) { o->getComponent<Image>()->setEnabled(false); o->addComponent<Text>(); }, "Under:click"},
        {"group that does not block", [](GameObject* o) { o->addComponent<CanvasGroup>()->blocksRaycasts = false; }, "Under:click"},
        {"inactive cover", [](GameObject* o) { o->setActive(false); }, "Under:click"},
        // A plain raycast image with no handlers swallows the press, like a panel background.
        {"opaque panel blocks", [](GameObject*) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        GameObject* under = box("Under", {0, 0}, {200, 200});
        under->addComponent<Recorder>();
        // The cover is larger than Under on all sides, so the tap reaches Under only if the cover
        // lets it through.
        GameObject* over = box("Over", {0, 0}, {300, 300});
        c.cover(over);
        ScriptedInput s;
        s.tap(px({10, 10}));
        play(s);
        if (c.expectedClick) EXPECT_EQ(events, (V{"Under:down", "Under:up", c.expectedClick}));
        else EXPECT_TRUE(events.empty());
        // Both boxes must be gone before the next case, or an old cover would lie over the new
        // pair and decide its result.
        destroy(under);
        destroy(over);
        step();
    }
}

TEST_F(PointerRoutingTest, HigherSortOrderCanvasWinsOverEarlierHierarchy) {
    GameObject* top = GameObject::createRect("TopCanvas");
    // Creation order and sort order contradict each other here, so OnTop can win only through its
    // sortOrder.
    top->addComponent<Canvas>()->sortOrder = 5;
    box("OnTop", {0, 0}, {100, 100}, top)->addComponent<Recorder>();
    GameObject* low = GameObject::createRect("LowCanvas"); // created later, drawn earlier
    low->addComponent<Canvas>()->sortOrder = -1;
    box("Below", {0, 0}, {100, 100}, low)->addComponent<Recorder>();
    ScriptedInput s;
    s.tap(px({0, 0}));
    play(s);
    EXPECT_EQ(events, (V{"OnTop:down", "OnTop:up", "OnTop:click"}));
}

TEST_F(PointerRoutingTest, HandlerOnAParentReceivesHitsOnItsChildren) {
    GameObject* button = box("Button", {0, 0}, {200, 80});
    button->addComponent<Recorder>();
    // The icon spans x -80 to -40 and takes the hit at -60. The search for a handler then climbs
    // to its parent, so the journal names Button.
    box("Icon", {-60, 0}, {40, 40}, button); // raycast image without handlers
    ScriptedInput s;
    s.tap(px({-60, 0}));
    play(s);
    EXPECT_EQ(events, (V{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    box("A", {-200, 0}, {100, 100})->addComponent<Recorder>();
    box("B", {200, 0}, {100, 100})->addComponent<Recorder>();
    ScriptedInput s;
    // A release goes to the object that was pressed, wherever the pointer is by then. The first
    // two gestures therefore give A an up without a click, the third gives B nothing because its
    // press hit empty space, and the last one clicks because it returns to A.
    s.press(px({-200, 0})).dragTo(px({0, 0}), 3).release();   // out into empty space
    s.press(px({-200, 0})).dragTo(px({200, 0}), 3).release(); // onto another button
    s.press(px({0, 0})).dragTo(px({200, 0}), 3).release();    // from empty space onto B
    s.press(px({-200, 0})).dragTo(px({0, 0}), 2).dragTo(px({-200, 0}), 2).release(); // out and back
    play(s);
    EXPECT_EQ(events, (V{"A:down", "A:up", "A:down", "A:up", "A:down", "A:up", "A:click"}));
}

TEST_F(PointerRoutingTest, TwoFingersAreTrackedSeparately) {
    box("Left", {-300, 0}, {150, 150})->addComponent<Recorder>();
    box("Right", {300, 0}, {150, 150})->addComponent<Recorder>();
    ScriptedInput s;
    // sameTime() puts both presses into the same frame, so the two fingers are down together from
    // the start.
    s.press(px({-300, 0}), 0).sameTime().press(px({300, 0}), 1);
    s.release(1);                                    // finger 1 clicks Right
    // Left ends at y 75, so the finger lifts well outside it. Left still gets its up event, but no
    // click.
    s.dragTo(px({0, 200}), 4, 0).release(0);         // finger 0 leaves Left: no click
    play(s);
    EXPECT_EQ(events, (V{"Left:down#0", "Right:down#1", "Right:up#1", "Right:click#1", "Left:up#0"}));
    EXPECT_EQ(EventSystem::get().pointer(0), nullptr); // lifted fingers are forgotten
}

TEST_F(PointerRoutingTest, MousePressAndReleaseInsideOneFrameStillClicks) {
    auto* rec = box("A", {0, 0}, {100, 100})->addComponent<DragRecorder>();
    // Both events are queued before a single step, so within that frame the button goes down and
    // up again. Reading just the button's final state would miss the click.
    engine->input().pushMouseButton(0, true, px({0, 0}));
    engine->input().pushMouseButton(0, false, px({0, 0}));
    step();
    EXPECT_EQ(events, (V{"A:down", "A:up", "A:click"}));
    EXPECT_EQ(rec->drags, 0);
    // Held, then released and pressed again inside one slow frame: a click, and a new press.
    events.clear();
    // This press is held over a frame boundary before the release and new press arrive together.
    // Their order inside the frame must be kept, or the old click and the new press would be mixed
    // up.
    engine->input().pushMouseButton(0, true, px({0, 0}));
    step();
    engine->input().pushMouseButton(0, false, px({0, 0}));
    engine->input().pushMouseButton(0, true, px({0, 0}));
    step();
    EXPECT_EQ(events, (V{"A:down", "A:up", "A:click", "A:down"}));
    // The mouse has pointer id -1. The assertion stops the test before the two lines below would
    // dereference null.
    ASSERT_NE(EventSystem::get().pointer(-1), nullptr);
    EXPECT_TRUE(EventSystem::get().pointer(-1)->pressed);
    EXPECT_EQ(EventSystem::get().pointer(-1)->clickCount, 3); // three quick presses on one target
}

TEST_F(PointerRoutingTest, DragBeginsOnlyPastTheThreshold) {
    // The threshold is a distance in pixels: 9 under a threshold of 10 stays a tap, 11 becomes a
    // drag, and with a threshold of 0 a single pixel is enough.
    struct Case {
        float threshold, move;
        bool drags;
    };
    for (Case c : {Case{10, 9, false}, Case{10, 11, true}, Case{30, 25, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " move " << c.move);
        events.clear();
        EventSystem::get().dragThreshold = c.threshold;
        // The box reaches 100 from its centre, more than the longest move of 25, so each release
        // still lands on it and can count as a click.
        GameObject* go = box("D", {0, 0}, {200, 200});
        auto* rec = go->addComponent<DragRecorder>();
        ScriptedInput s;
        s.press(px({0, 0})).dragTo(px({c.move, 0}), 3).release();
        play(s);
        if (c.drags) {
            // The drag stays on the pressed object, so the release is still a click.
            EXPECT_EQ(events, (V{"D:down", "D:begin", "D:up", "D:click", "D:end"}));
            EXPECT_GT(rec->drags, 0);
        } else {
            // Small wobbles of a tap are still a tap.
            EXPECT_EQ(events, (V{"D:down", "D:up", "D:click"}));
            EXPECT_EQ(rec->drags, 0);
        }
        destroy(go);
        step();
    }
}

// A drag handler on a parent that is not the press target (a list under its buttons).
TEST_F(PointerRoutingTest, DragTakenByAParentCancelsTheChildsClick) {
    // Handles drags but no press, release or click, so a press goes to the item while the drag
    // climbs on to this list.
    class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
        GAME_COMPONENT(DragOnly)
    public:
        void onBeginDrag(PointerEventData&) override { uiJournal->push_back("List:begin"); }
        void onDrag(PointerEventData&) override {}
        void onEndDrag(PointerEventData&) override { uiJournal->push_back("List:end"); }
    };
    GameObject* list = box("List", {0, 0}, {400, 400});
    list->addComponent<DragOnly>();
    box("Item", {0, 0}, {100, 100}, list)->addComponent<Recorder>();
    ScriptedInput s;
    s.press(px({0, 0})).dragTo(px({0, 60}), 4).release();
    // The item keeps its press when the list takes over the drag: it still hears the up event,
    // ahead of the list's end event, but no click follows.
    play(s);
    EXPECT_EQ(events, (V{"Item:down", "List:begin", "Item:up", "List:end"}));
}

TEST_F(PointerRoutingTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
    // Throws from its click handler to show that an exception is caught per handler.
    class Thrower : public Component, public IPointerClickHandler {
        GAME_COMPONENT(Thrower)
    public:
        void onPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    LogCapture cap;
    GameObject* go = box("T", {0, 0}, {100, 100});
    // Thrower is added before Recorder on the same object; the T:click entry shows that the
    // exception did not keep the second component from its turn.
    go->addComponent<Thrower>();
    go->addComponent<Recorder>();
    ScriptedInput s;
    s.tap(px({0, 0}));
    play(s);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "boom"));
    EXPECT_EQ(events, (V{"T:down", "T:up", "T:click"}));
}

TEST_F(PointerRoutingTest, DestroyingThePressedObjectMidPressIsSafe) {
    GameObject* go = box("Gone", {0, 0}, {100, 100});
    go->addComponent<Recorder>();
    ScriptedInput s;
    // The script ends without a release, so the button is still held when the object is destroyed.
    s.press(px({0, 0})).wait(1);
    while (s.pump(engine->input())) step();
    destroy(go);
    ScriptedInput r;
    // This script has no press of its own: it goes on with the one above, whose target no longer
    // exists. The drag and the release must find nobody to notify.
    r.dragTo(px({0, 30}), 3).release();
    play(r);
    EXPECT_EQ(events, (V{"Gone:down"}));
}

TEST_F(PointerRoutingTest, ClickThatLoadsASceneAtOnceLeavesRoutingSound) {
    // The new scene brings its own canvas, whose presence later proves that the load went through.
    engine->scenes().registerScene("Next", [] {
        GameObject* c = GameObject::createRect("NextCanvas");
        c->addComponent<Canvas>();
    });
    GameObject* go = box("Go", {0, 0}, {100, 100});
    // The load runs inside the click handler, so the button and its whole scene are torn down
    // while the event system is still dispatching to them.
    go->addComponent<Button>()->onClick.add([this] { engine->scenes().loadSceneNow("Next"); });
    // Finger 1 holds something else in the old scene while finger 0 taps the button.
    box("Held", {300, 0}, {100, 100})->addComponent<Recorder>();
    ScriptedInput s;
    // Finger 1 goes down before the tap and moves and lifts after it, so its pressed object
    // vanishes halfway through the gesture.
    s.press(px({300, 0}), 1).tap(px({0, 0}), 0).dragTo(px({300, 50}), 3, 1).release(1);
    play(s);
    EXPECT_NE(GameObject::findByName("NextCanvas"), nullptr);
    EXPECT_EQ(GameObject::findByName("Go"), nullptr);
    EXPECT_EQ(events, (V{"Held:down#1"})); // the old scene hears nothing after it is gone
}

TEST_F(PointerRoutingTest, ButtonClicksOnlyWhileInteractable) {
    GameObject* go = box("Btn", {0, 0}, {160, 60});
    auto* b = go->addComponent<Button>();
    int clicks = 0;
    b->onClick.add([&] { ++clicks; });
    ScriptedInput s;
    s.tap(px({0, 0}));
    play(s);
    EXPECT_EQ(clicks, 1);

    b->interactable = false;
    // rewind() lets the same tap be played again, so between the rounds only the interactable
    // flags differ.
    s.rewind();
    play(s);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->state(), SelectionState::Disabled);

    // The button's own flag is restored first; from here on, only the group on the canvas above it
    // can hold the click back.
    b->interactable = true;
    auto* group = canvas->addComponent<CanvasGroup>();
    group->interactable = false; // a whole panel switched off
    s.rewind();
    play(s);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    s.rewind();
    play(s);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, ButtonShowsPressedTintAndSquashWhileHeld) {
    GameObject* go = box("Btn", {0, 0}, {160, 60});
    go->getComponent<Image>()->color = Color::hex(0x40a0ff);
    auto* b = go->addComponent<Button>();
    step();
    ScriptedInput s;
    // Press, hold for 20 frames, release and wait 30 more: long enough for the squash and the tint
    // to settle in both directions.
    s.press(px({0, 0})).wait(20).release().wait(30);
    while (s.pump(engine->input())) {
        step();
        if (s.frame() == 20) {
            EXPECT_EQ(b->state(), SelectionState::Pressed);
            EXPECT_NEAR(go->transform()->localScale().x, b->pressedScale, 1e-4);
            // Blue is the channel to compare because the image's own blue is ff: a tint multiplied
            // onto full blue gives exactly the tint's blue.
            EXPECT_NEAR(go->getComponent<Image>()->color.b, b->colors.pressed.b, 1e-3);
        }
    }
    EXPECT_NEAR(go->transform()->localScale().x, 1.f, 1e-4);
    EXPECT_EQ(b->state(), SelectionState::Highlighted); // the mouse still rests on it
    EXPECT_NEAR(go->getComponent<Image>()->color.b, b->colors.highlighted.b, 1e-3);
}

// Journals enter and exit without a pointer id, so mouse and touch entries look the same in the
// tests below.
class Hover : public Component, public IPointerEnterHandler, public IPointerExitHandler {
    GAME_COMPONENT(Hover)
public:
    void onPointerEnter(PointerEventData&) override { uiJournal->push_back(name() + ":enter"); }
    void onPointerExit(PointerEventData&) override { uiJournal->push_back(name() + ":exit"); }
};

TEST_F(PointerRoutingTest, HoverEntersParentsOnceAndExitsOnlyWhenLeavingThem) {
    GameObject* card = box("Card", {0, 0}, {300, 200});
    card->addComponent<Hover>();
    // The badge covers x 70 to 130 and y 20 to 80 inside the card. The pointer is over both there,
    // and the later stop at the card's centre leaves just the badge.
    box("Badge", {100, 50}, {60, 60}, card)->addComponent<Hover>();
    ScriptedInput s;
    s.dragTo(px({-400, 0}), 1); // mouse outside
    s.dragTo(px({-100, 0}), 1); // onto the card
    s.dragTo(px({100, 50}), 1); // onto the badge inside it: the card stays entered
    s.dragTo(px({0, 0}), 1);    // back onto the card only
    s.dragTo(px({400, 0}), 1);  // off everything
    play(s);
    EXPECT_EQ(events, (V{"Card:enter", "Badge:enter", "Badge:exit", "Card:exit"}));
}

TEST_F(PointerRoutingTest, TouchEntersOnPressAndExitsOnLift) {
    box("Card", {0, 0}, {300, 200})->addComponent<Hover>();
    ScriptedInput s;
    // A finger does not hover before it lands, so enter comes with the press and exit with the
    // lift, with no movement in between.
    s.tap(px({0, 0}), 2);
    play(s);
    EXPECT_EQ(events, (V{"Card:enter", "Card:exit"}));
}

TEST_F(PointerRoutingTest, MousePlayingFingerZeroIsRoutedOnceAsATouch) {
    engine->input().simulateTouchWithMouse = true;
    box("A", {0, 0}, {100, 100})->addComponent<Recorder>();
    ScriptedInput s;
    s.tap(px({0, 0}));
    play(s);
    // Had the mouse also been routed as itself, the journal would hold a second set of entries
    // without #0.
    EXPECT_EQ(events, (V{"A:down#0", "A:up#0", "A:click#0"}));
}

TEST_F(PointerRoutingTest, SwitchingTheSystemOffCancelsPressesWithoutClicks) {
    box("A", {0, 0}, {100, 100})->addComponent<DragRecorder>();
    ScriptedInput s;
    // The drag stays inside the box, which reaches to 50, and the script ends with the button
    // still held.
    s.press(px({0, 0})).dragTo(px({0, 40}), 3);
    while (s.pump(engine->input())) step();
    EventSystem::get().enabled = false;
    ScriptedInput r;
    r.release().tap(px({0, 0}));
    play(r);
    // Switching off ends the press with up and end events, so the handler is not left in a held
    // state, and leaves out the click. The tap played while the system is off adds nothing.
    EXPECT_EQ(events, (V{"A:down", "A:begin", "A:up", "A:end"}));
    EventSystem::get().enabled = true;
    // The same release and tap, replayed after switching on again, now end in a click: the
    // cancelled press has left nothing behind that blocks new ones.
    r.rewind();
    play(r);
    EXPECT_EQ(events.back(), "A:click");
}

TEST_F(PointerRoutingTest, InvisibleInputSurfaceReportsPressDragAndReleaseInItsOwnSpace) {
    GameObject* surface = GameObject::createRect("Surface", canvas);
    surface->rectTransform()->setSizeDelta({600, 400});
    surface->rectTransform()->setAnchoredPosition({200, 0});
    // The surface has no image; this component is what makes it catch hits.
    surface->addComponent<RaycastArea>();
    auto* trigger = PointerTrigger::of(surface);
    EXPECT_EQ(PointerTrigger::of(surface), trigger); // one per object
    trigger->dragFromFirstPixel = true;
    std::vector<Vec2> local;
    auto record = [&](const char* what) {
        // what is copied because it is a parameter of the outer lambda and gone when the handler
        // runs; the rest lives in the test body. The inner lambda must return void, since
        // ASSERT_TRUE leaves through a plain return.
        return [&, what](const PointerEventData& e) {
            events.push_back(what);
            Vec2 p;
            ASSERT_TRUE(Canvas::screenToLocal(surface->rectTransform(), e.position, p));
            local.push_back(p);
        };
    };
    trigger->pressed.add(record("press"));
    trigger->dragBegan.add(record("begin"));
    trigger->released.add(record("release"));
    ScriptedInput s;
    // Finger 4 moves 3 pixels, then goes far left. With the surface centred at x 200, the screen
    // points map to local x 100 - 200 = -100, 103 - 200 = -97 and -150 - 200 = -350, the last
    // beyond the left edge at -300.
    s.press(px({100, 50}), 4).dragTo(px({103, 50}), 1, 4).dragTo(px({-150, -20}), 2, 4).release(4);
    play(s);
    // The surface drags from the first pixel; the release lands outside it and still reaches it.
    EXPECT_EQ(events, (V{"press", "begin", "release"}));
    // Stops here if an event is missing, before the lines below index past the end.
    ASSERT_EQ(local.size(), 3u);
    EXPECT_EQ(local[0], (Vec2{-100, 50}));
    EXPECT_EQ(local[1], (Vec2{-97, 50}));
    EXPECT_EQ(local[2], (Vec2{-350, -20}));
}

} // namespace
