/*
 * Checks the small components that turn engine moments into callbacks: contacts, delays, queued
 * actions, lifecycle steps, popups, time-stopping panels and the back key. The usual pattern is to
 * hook lambdas that append to a local list or raise a counter, step the manual clock, and compare
 * what was recorded with the exact order expected. Handlers are therefore attached before the
 * moment under test, often with the object switched off while it is set up. Frame counts are
 * chosen around each delay at 1/60 s a frame, and where game time is stopped the clock still
 * advances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/BackKey.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTween.h"
#include "support/TestSupport.h"
#include "util/LifecycleEvents.h"
#include "util/ColliderCallbackInterface.h"
#include "util/DelayCallback.h"
#include "util/Popup.h"
#include "util/FrameQueue.h"
#include "util/StopTimeRegister.h"
#include "util/SceneGraph.h"

using namespace game;
using namespace game::test;

namespace {

class CallbacksTest : public EngineTest {
protected:
    // The base class has already made the engine when this runs, so it is the current engine's
    // queue that is emptied.
    CallbacksTest() { FrameQueue::clearAll(); }
};

TEST_F(CallbacksTest, ContactFilterIgnoreAndAcceptLists) {
    // other: an "Enemy" limb under an untagged figure root; a stray "Arrow"; an untagged rock.
    GameObject* figure = GameObject::create("Figure");
    GameObject* limb = GameObject::create("Limb", figure);
    limb->setTag("Enemy");
    GameObject* hand = GameObject::create("Hand", limb);
    // The hand carries a blank tag of its own, so "Enemy" can reach it only through its parent. It
    // would also match a blank list entry, if blank entries were compared at all.
    hand->setTag("");
    auto* handCol = hand->addComponent<BoxCollider2D>();
    GameObject* arrow = GameObject::create("Arrow");
    arrow->setTag("Arrow");
    auto* arrowCol = arrow->addComponent<BoxCollider2D>();
    GameObject* rock = GameObject::create("Rock");
    auto* rockCol = rock->addComponent<BoxCollider2D>();

    GameObject* holder = GameObject::create("Holder");
    auto* cb = holder->addComponent<CollisionCallback2D>();
    // The rule behind the table: if either ignore list has an entry, the ignore lists alone decide
    // and whatever they do not match is reported. Otherwise a filled accept list lets through only
    // its matches, by tag or by transform. With all four lists empty everything is reported.
    struct Case {
        const char* what;
        std::vector<std::string> ignoreTags, acceptTags;
        std::vector<Ref<Transform>> ignoreTransforms, acceptTransforms;
        bool affectToParent;
        bool hand, arrow, rock; // reported for each
    };
    // affectToParent widens the match from the collider's own object to its ancestors. With
    // "Enemy" accepted, the hand fails by itself but passes through Limb when the flag is on.
    // Blank ignore entries match nothing, yet they still count as a filled ignore list: with
    // "Enemy" accepted, the arrow and the rock are reported all the same.
    const std::vector<Case> cases = {
        {"no lists: everything", {}, {}, {}, {}, false, true, true, true},
        {"ignore set, accept not consulted", {"Arrow"}, {"Enemy"}, {}, {}, false, true, false, true},
        {"accept only", {}, {"Enemy"}, {}, {}, false, false, false, false},
        {"accept reaches ancestors", {}, {"Enemy"}, {}, {}, true, true, false, false},
        {"ignore reaches ancestors", {"Enemy"}, {}, {}, {}, true, false, true, true},
        {"ignore tag of the limb without parents", {"Enemy"}, {}, {}, {}, false, true, true, true},
        {"blank ignore entries never match", {"  ", ""}, {"Enemy"}, {}, {}, true, true, true, true},
        {"ignore a transform", {}, {}, {rock->transform()}, {}, false, true, true, false},
        {"accept a root transform with parents", {}, {}, {}, {figure->transform()}, true, true, false, false},
        {"accept a root transform without parents",
         {},
         {},
         {},
         {figure->transform()},
         false,
         false,
         false,
         false},
        {"accept by tag or transform", {}, {"Arrow"}, {}, {rock->transform()}, false, false, true, true},
        {"an ignore transform makes accept lists moot",
         {},
         {"Nothing"},
         {arrow->transform()},
         {},
         false,
         true,
         false,
         true},
    };
    // One callback component serves every case, so all five fields are assigned each time and no
    // list carries over.
    for (const Case& c : cases) {
        cb->ignoreTags = c.ignoreTags;
        cb->acceptTags = c.acceptTags;
        cb->ignoreTransforms = c.ignoreTransforms;
        cb->acceptTransforms = c.acceptTransforms;
        cb->affectToParent = c.affectToParent;
        EXPECT_EQ(ContactFilter::isInvokable(cb, handCol), c.hand) << c.what << ": hand";
        EXPECT_EQ(ContactFilter::isInvokable(cb, arrowCol), c.arrow) << c.what << ": arrow";
        EXPECT_EQ(ContactFilter::isInvokable(cb, rockCol), c.rock) << c.what << ": rock";
    }
}

TEST_F(CallbacksTest, CollisionAndTriggerReportsBecomeFilteredEvents) {
    PhysicsLayers::resetToDefaults();
    Physics2D::setGravity({0, -400});
    GameObject* target = GameObject::create("Target");
    target->transform()->setPosition({0, -100});
    target->addComponent<BoxCollider2D>()->setSize({400, 40});
    auto* all = target->addComponent<CollisionCallback2D>();
    auto* enterExit = target->addComponent<CollisionEnterExitCallback2D>();
    // The ball is tagged "Arrow", so this component must stay silent about the same contact that
    // its neighbour on the target reports. Each component applies its own lists.
    enterExit->ignoreTags = {"Arrow"};

    GameObject* zone = GameObject::create("Zone");
    zone->transform()->setPosition({0, 60});
    auto* zoneCol = zone->addComponent<BoxCollider2D>();
    zoneCol->setSize({400, 40});
    zoneCol->setIsTrigger(true);
    auto* trig = zone->addComponent<TriggerCallback2D>();
    auto* trigEnterExit = zone->addComponent<TriggerEnterExitCallback2D>();
    // The ball does not carry this tag, so "filtered" must not turn up in the record.
    trigEnterExit->acceptTags = {"Nothing"};

    GameObject* ball = GameObject::create("Ball");
    ball->setTag("Arrow");
    ball->transform()->setPosition({0, 150});
    ball->addComponent<Rigidbody2D>();
    ball->addComponent<CircleCollider2D>()->setRadius(10);

    std::vector<std::string> seen;
    Vec2 enterVelocity;
    // Makes a recorder that writes label:self:other. The label is captured by value because the
    // parameter is gone by the time an event fires; the list and the velocity are the test's own
    // locals, taken by reference.
    auto collisionSink = [&](const char* what) {
        return [&, what](GameObject* self, const Collision2D& c) {
            seen.push_back(std::string(what) + ":" + self->name() + ":" + c.collider->name());
            if (std::string(what) == "enter") enterVelocity = SceneGraph::collisionVelocity(c);
        };
    };
    all->onCollisionEnter += collisionSink("enter");
    all->onCollisionExit += collisionSink("exit");
    int stays = 0;
    all->onCollisionStay += [&](GameObject*, const Collision2D&) { ++stays; };
    enterExit->onCollisionEnter += collisionSink("ignored");
    auto triggerSink = [&](const char* what) {
        return [&, what](GameObject* self, Collider2D* other) {
            seen.push_back(std::string(what) + ":" + self->name() + ":" + other->name());
        };
    };
    trig->onTriggerEnter += triggerSink("tEnter");
    trig->onTriggerExit += triggerSink("tExit");
    trigEnterExit->onTriggerEnter += triggerSink("filtered");

    // The ball starts 250 units above the target's centre. Free fall at 400 covers that in about
    // 1.12 s (the square root of 2 * 250 / 400), so 1.5 s is enough to pass through the zone,
    // land, and stay long enough for stay events.
    step(90);
    EXPECT_EQ(seen, (std::vector<std::string>{"tEnter:Zone:Ball", "tExit:Zone:Ball", "enter:Target:Ball"}));
    EXPECT_GT(stays, 0) << "the ball rests on the target";
    // The ball falls onto the target: the other body's velocity minus the target's points down.
    EXPECT_LT(enterVelocity.y, -100);
    PhysicsLayers::resetToDefaults();
}

TEST_F(CallbacksTest, DelayCallbackRunsOnRealTimeThenRemovesItself) {
    GameObject* go = GameObject::create("Delay");
    auto* delay = go->addComponent<DelayCallback>();
    EXPECT_FLOAT_EQ(delay->time, 1);
    delay->time = 0.5f;
    int fired = 0;
    double firedAt = -1;
    delay->onTimeFinished += [&] {
        ++fired;
        firedAt = Time::realtimeSinceStartup();
    };
    Time::setTimeScale(0); // paused game: the delay still runs out
    // 20 frames are 0.33 s, short of the 0.5 s delay, and 20 more bring it to 0.67 s.
    step(20);
    EXPECT_EQ(fired, 0);
    step(20);
    EXPECT_EQ(fired, 1);
    // A delay can end only on a frame, so the time may be off by up to a frame and a half.
    EXPECT_NEAR(firedAt, 0.5, 1.5 / 60);
    // Only the component goes: the object is still there to be asked. The extra second below shows
    // that the event does not repeat.
    EXPECT_EQ(go->getComponent<DelayCallback>(), nullptr);
    step(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(CallbacksTest, SequenceActionDrainsInOrderAndDefersWhatIsAddedWhileDraining) {
    std::vector<int> ran;
    // The first action queues a third while the queue is being drained. The drain runs what was
    // there when it began, 1 and 2, and leaves 3 for the next frame, so an action that keeps
    // queueing itself cannot hold up a frame for ever.
    FrameQueue::addAction([&] {
        ran.push_back(1);
        FrameQueue::addAction([&] { ran.push_back(3); });
    });
    FrameQueue::addAction([&] { ran.push_back(2); });
    EXPECT_TRUE(FrameQueue::haveAction());

    GameObject* go = GameObject::create("Seq");
    go->addComponent<FrameQueue>(); // drains on creation
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(FrameQueue::haveAction()) << "the action added while draining waits";
    step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(FrameQueue::haveAction());

    // A failing action is logged and does not drop the ones behind it.
    LogCapture log;
    FrameQueue::addAction([] { throw std::runtime_error("boom"); });
    FrameQueue::addAction([&] { ran.push_back(4); });
    step();
    EXPECT_EQ(ran.back(), 4);
    EXPECT_TRUE(log.contains("boom"));

    // Cleared before a frame comes round, so 5 is dropped without running and 4 stays the last
    // entry.
    FrameQueue::addAction([&] { ran.push_back(5); });
    FrameQueue::clearAll();
    step();
    EXPECT_EQ(ran.back(), 4);
    EXPECT_FALSE(FrameQueue::haveAction());

    // Work queued in one engine is its own: the next engine starts with an empty queue.
    FrameQueue::addAction([&] { ran.push_back(6); });
    // The old engine is taken down first. Assigning the new one directly would construct it while
    // the old one was still alive.
    engine.reset();
    engine = std::make_unique<Engine>(EngineConfig{clock});
    EXPECT_FALSE(FrameQueue::haveAction());
    GameObject::create("Seq")->addComponent<FrameQueue>();
    step();
    EXPECT_EQ(ran.back(), 4);
}

TEST_F(CallbacksTest, BlankBehaviourRaisesEachLifecycleMoment) {
    std::vector<std::string> seen;
    GameObject* go = GameObject::create("Blank");
    // Awake and enable are raised as soon as the component is on an active object, so it is added
    // to an inactive one and the handlers are hooked before the object is switched on.
    go->setActive(false);
    auto* b = go->addComponent<LifecycleEvents>();
    b->onAwake += [&] { seen.push_back("awake"); };
    b->onStart += [&] { seen.push_back("start"); };
    b->onEnableEvent += [&] { seen.push_back("enable"); };
    b->onDisableEvent += [&] { seen.push_back("disable"); };
    b->onDestroyEvent += [&] { seen.push_back("destroy"); };
    go->setActive(true);
    step();
    // Switching off and on again gives disable and enable, but no second awake or start.
    go->setActive(false);
    go->setActive(true);
    GameObject* victim = GameObject::create("Victim");
    Ref<GameObject> victimRef = victim;
    // Destroy works on whichever object it is given: first another one, then null, which is
    // ignored, and last the component's own. That last call adds the closing disable and destroy
    // to the record.
    b->Destroy(victim);
    b->Destroy(nullptr);
    b->Destroy(go);
    step();
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(seen, (std::vector<std::string>{"awake", "enable", "start", "disable", "enable", "disable",
                                              "destroy"}));
}

TEST_F(CallbacksTest, PopupShowsAndHidesThroughItsAnimatorFlag) {
    GameObject* go = GameObject::create("Popup");
    auto* animator = go->addComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    // The flag must be declared in the controller, as the popup opens and closes by setting this
    // parameter.
    controller->param("show", AnimatorParamType::Bool);
    animator->controller = controller;
    auto* popup = go->addComponent<Popup>();
    go->setActive(false);
    std::vector<std::string> seen;
    // The handlers record state along with the name, which pins the order inside show() and
    // hide(): onPotentialShow comes before the object is switched on, while onShow and onHide come
    // after the flag has changed.
    popup->popupEvent.onPotentialShow +=
        [&] { seen.push_back(std::string("potentialShow:") + (go->activeSelf() ? "on" : "off")); };
    popup->popupEvent.onShow +=
        [&] { seen.push_back(std::string("show:") + (animator->GetBool("show") ? "true" : "false")); };
    popup->popupEvent.onPotentialHide += [&] { seen.push_back("potentialHide"); };
    popup->popupEvent.onHide +=
        [&] { seen.push_back(std::string("hide:") + (animator->GetBool("show") ? "true" : "false")); };
    popup->show();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(popup->anim(), animator);
    popup->hide();
    EXPECT_TRUE(go->activeSelf()) << "stays on for its closing animation";
    // Closing takes two calls. hide() clears the flag and raises both hide events, and fullyHide()
    // then switches the object off without raising another.
    popup->fullyHide();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"potentialShow:off", "show:true", "potentialHide", "hide:false"}));

    // Without an animator the events still run and the gap is logged.
    LogCapture log;
    auto* bare = GameObject::create("Bare")->addComponent<Popup>();
    int shown = 0;
    bare->popupEvent.onShow += [&] { ++shown; };
    bare->show();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.contains("Bare"));
}

TEST_F(CallbacksTest, StopTimeRegisterPausesWhileAnyIsOn) {
    GameObject* bg = GameObject::create("Background");
    auto* slide = bg->addComponent<TweenPosition>();
    slide->to = {0, 100};
    // The tween has to stand at its end, since playing it in reverse from the start would move
    // nothing.
    slide->finish(); // at the end: playing backwards moves it
    // The menu's hook: its backdrop slides away when a time-stopping panel opens.
    StopTimeSignal::current().panelOpened.add([slide = Ref<TweenPosition>(slide)] {
        if (slide) slide->playReverse();
    });

    GameObject* a = GameObject::create("A");
    a->addComponent<StopTimeRegister>();
    // Adding the register to an active object already raised panelOpened, with no frame stepped.
    // Playing and not forward means the hook set the slide running back.
    EXPECT_TRUE(slide->isPlaying());
    EXPECT_FALSE(slide->forward());
    GameObject* b = GameObject::create("B");
    b->addComponent<StopTimeRegister>();
    StopTimeRegister::UpdateTimeScale();
    EXPECT_EQ(Time::timeScale(), 0);
    // B is still on, so the pause holds. Time goes back to 1 only when the last register is off or
    // destroyed.
    a->setActive(false);
    StopTimeRegister::UpdateTimeScale();
    EXPECT_EQ(Time::timeScale(), 0);
    destroy(b);
    // The frame lets the destruction take effect, so B has left the list before the scale is
    // worked out again.
    step();
    StopTimeRegister::UpdateTimeScale();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(StopTimeRegister::switchedOn().empty());
}

TEST_F(CallbacksTest, BackKeyReachesOnlyTheTopHandler) {
    std::vector<std::string> seen;
    // Makes a handler that records its own name. The name is captured by value, since the
    // parameter is gone when the key is pressed.
    auto make = [&](const char* name, int order) {
        GameObject* go = GameObject::create(name);
        auto* d = go->addComponent<BackHandler>();
        d->order = order;
        d->onBack += [&seen, name] { seen.push_back(name); };
        // Re-sort now that the order is set, as a scene's saved order would be.
        go->setActive(false);
        go->setActive(true);
        return go;
    };
    ScriptedInput back;
    back.keyPress(Key::Escape);
    auto press = [&] {
        // The script has been played through once it has been used, so it is rewound to send the
        // same key press again.
        back.rewind();
        play(back);
    };

    // High is made first but has the larger order, so it takes the first press. With High off,
    // Second wins the tie of 0 against First. With Second destroyed First is left, and High takes
    // over again when it is switched back on.
    GameObject* high = make("High", 5);
    make("First", 0);
    GameObject* second = make("Second", 0);
    press();
    EXPECT_EQ(seen, (std::vector<std::string>{"High"}));
    high->setActive(false);
    press();
    EXPECT_EQ(seen.back(), "Second") << "equal order: the one enabled last wins";
    destroy(second);
    step();
    press();
    EXPECT_EQ(seen.back(), "First");
    high->setActive(true);
    press();
    EXPECT_EQ(seen.back(), "High");
    EXPECT_EQ(seen.size(), 4u) << "one listener per press";
    step(5);
    EXPECT_EQ(seen.size(), 4u) << "only the frame the key goes down";
}

TEST_F(CallbacksTest, AClosingTopHandlerDoesNotPassTheSamePressOn) {
    // "Top" is created first, so it is updated first; a naive check would let "Under" take the
    // same press once "Top" has closed.
    GameObject* top = GameObject::create("Top");
    auto* t = top->addComponent<BackHandler>();
    t->order = 1;
    // Switching off and on puts the handler back into the route with its new order, as the order
    // was set after it had joined.
    top->setActive(false);
    top->setActive(true);
    GameObject* under = GameObject::create("Under");
    auto* u = under->addComponent<BackHandler>();
    // Both handlers must be on the route before the key is pressed, or the test would prove
    // nothing about passing the press on.
    ASSERT_EQ(BackKeyRoute::get().depth(), 2u);
    int underHits = 0, topHits = 0;
    u->onBack += [&] { ++underHits; };
    t->onBack += [&] {
        ++topHits;
        // Closing inside its own handler takes Top off the route during the press, which leaves
        // Under on top before the frame is over.
        top->setActive(false);
    };
    ScriptedInput back;
    back.keyPress(Key::Escape);
    play(back);
    EXPECT_EQ(topHits, 1);
    EXPECT_EQ(underHits, 0);
    back.rewind();
    play(back);
    EXPECT_EQ(underHits, 1) << "the next press reaches the handler now on top";
}

} // namespace
