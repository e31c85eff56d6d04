/*
 * Steps an engine frame by frame and checks when component hooks run, how objects are destroyed,
 * copied, built as templates and found, and how component look-ups resolve. The fixture points a
 * shared journal at its own vector, Counting writes "label:hook" entries into it, and tests
 * compare the list to pin the order. Per-frame hooks wait for step(), so a test sets up objects,
 * steps, then reads counters or the journal. Small helper components cover inherited hooks,
 * changes made during update, reference copying, interface look-ups and application notices.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Counting reaches the current fixture's vector through this pointer. While it is null, log()
// drops the entry.
std::vector<std::string>* journal = nullptr;

// The one-off hooks go to the journal, where order matters. The per-frame hooks just bump
// counters, so extra steps don't lengthen the expected journal.
class Counting : public Component {
    GAME_COMPONENT(Counting)
public:
    // Read at the moment of logging. On an active object awake and enable have already run when
    // addComponent returns, so a label assigned afterwards shows from the next hook on: a victim
    // logs "c:awake" but later "v:destroy".
    std::string label = "c";
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
    // Keeps the update count readable after the component is gone, when its own counter can no
    // longer be read.
    int* updateSink = nullptr; // outlives the component
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override {
        ++updates;
        if (updateSink) ++*updateSink;
    }
    void lateUpdate() override { ++lateUpdates; }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    void log(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

// The frame loop calls only the per-frame hooks a class has; these check it still finds them
// through an intermediate class and in a subclass that has no GAME_COMPONENT line of its own.
class Quiet : public Component {
    GAME_COMPONENT(Quiet)
public:
    int* sink = nullptr;
};
class LoudSubclass : public Quiet {
public:
    // There is no null check, so sink has to be set before the first step.
    void lateUpdate() override { ++*sink; }
};
class UpdatesOnly : public Component {
    GAME_COMPONENT(UpdatesOnly)
public:
    int updates = 0;
    void update() override { ++updates; }
};
// Overrides no hook itself; the update it inherits must still be found for this class.
class FromItsBase : public UpdatesOnly {
    GAME_COMPONENT(FromItsBase)
};

class LifecycleTest : public test::EngineTest {
protected:
    LifecycleTest() { journal = &events; }
    // This body runs before events is destroyed and before the base destructor, so a hook fired
    // during the remaining teardown finds a null journal instead of a dead vector.
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> events;
    using V = std::vector<std::string>;
};

TEST_F(LifecycleTest, ActiveObjectRunsTheHooksInOrder) {
    GameObject* go = GameObject::create("A");
    auto* c = go->addComponent<Counting>();
    // On an active object awake and enable run inside addComponent, while start is held back until
    // the next frame.
    EXPECT_EQ(events, (V{"c:awake", "c:enable"}));
    step();
    EXPECT_EQ(events, (V{"c:awake", "c:enable", "c:start"}));
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(c->lateUpdates, 1);
    EXPECT_EQ(c->fixedUpdates, 1);
    go->setActive(false);
    EXPECT_EQ(events.back(), "c:disable");
    step();
    EXPECT_EQ(c->updates, 1);
    go->setActive(true);
    EXPECT_EQ(events.back(), "c:enable");
    step();
    EXPECT_EQ(c->updates, 2);
    // The checks after destroy go through this Ref and the journal, not through c, which may no
    // longer point at a live component.
    Ref<Counting> ref(c);
    destroy(go);
    EXPECT_FALSE(ref) << "a destroyed component reads null at once";
    step();
    // The second enable brings no second start: start runs once, while enable and disable follow
    // each activation change.
    EXPECT_EQ(events, (V{"c:awake", "c:enable", "c:start", "c:disable", "c:enable", "c:disable", "c:destroy"}));
}

TEST_F(LifecycleTest, PerFrameHooksReachSubclassesAndInheritedOverrides) {
    GameObject* go = GameObject::create("A");
    int late = 0;
    go->addComponent<LoudSubclass>()->sink = &late;
    auto* inherited = go->addComponent<FromItsBase>();
    EXPECT_EQ(go->addComponent<Quiet>()->frameHooks(), 0);
    EXPECT_EQ(inherited->frameHooks(), Component::kUpdateHook);
    step();
    step();
    EXPECT_EQ(late, 2);
    EXPECT_EQ(inherited->updates, 2);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndParentGatesChildren) {
    GameObject* parent = GameObject::create("P");
    parent->setActive(false);
    GameObject* child = GameObject::create("C", parent);
    // The child is active in itself, but its parent isn't, so adding the component wakes nothing.
    // Switching the parent on later runs awake and enable at once, without waiting for a frame.
    auto* c = child->addComponent<Counting>();
    step(2);
    EXPECT_TRUE(events.empty()) << "nothing runs inside an inactive parent";
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->setActive(true);
    EXPECT_EQ(events, (V{"c:awake", "c:enable"}));
    step();
    EXPECT_EQ(events.back(), "c:start");
    EXPECT_EQ(c->updates, 1);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsForEnableToStart) {
    GameObject* go = GameObject::create("A");
    // Deactivating first keeps addComponent from waking the component, so it can be disabled
    // before its awake runs.
    go->setActive(false);
    auto* c = go->addComponent<Counting>();
    c->setEnabled(false);
    go->setActive(true);
    EXPECT_EQ(events, (V{"c:awake"}));
    step();
    EXPECT_EQ(c->updates, 0);
    c->setEnabled(true);
    step();
    EXPECT_EQ(events, (V{"c:awake", "c:enable", "c:start"}));
    EXPECT_EQ(c->updates, 1);
    c->setEnabled(false);
    EXPECT_EQ(events.back(), "c:disable");
}

TEST_F(LifecycleTest, DestroyOfANeverActivatedObjectSkipsOnDestroy) {
    GameObject* go = GameObject::create("A");
    go->setActive(false);
    go->addComponent<Counting>();
    // Awake hasn't run, so there is nothing for onDestroy to undo, and the journal must stay
    // empty.
    destroy(go);
    step();
    EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, DestroyAfterADelayUsesGameTime) {
    GameObject* go = GameObject::create("A");
    Ref<GameObject> ref(go);
    // At 60 steps a second the delay needs about 30 steps of game time. The first 20 leave it
    // pending, 60 more at time scale 0 add nothing, and the last 12 bring the total to 32, or 0.53
    // s.
    destroy(go, 0.5f);
    step(20); // 0.33 s
    EXPECT_TRUE(ref);
    Time::setTimeScale(0);
    step(60);
    EXPECT_TRUE(ref) << "paused game time holds a delayed destroy";
    Time::setTimeScale(1);
    step(12);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndDropALargeBacklog) {
    auto* c = GameObject::create("A")->addComponent<Counting>();
    step(1, 0.1); // 6 fixed steps
    EXPECT_EQ(c->fixedUpdates, 6);
    step(1, 5.0); // a stall: the frame counts as 1/3 s and the backlog is capped
    // At 1/60 s per fixed step, 1/3 s would be 20 steps, so the count is bounded from above by the
    // engine's own limit instead of being matched exactly.
    EXPECT_LE(c->fixedUpdates, 6 + engine->time().maxFixedStepsPerFrame);
    Time::setTimeScale(0);
    int before = c->fixedUpdates;
    // These frames add no game time, so a fixed step here could come only from backlog kept after
    // the stall.
    step(10);
    EXPECT_EQ(c->fixedUpdates, before);
}

// Spawns and destroys from inside update: the frame goes on over a snapshot.
class Spawner : public Component {
    GAME_COMPONENT(Spawner)
public:
    // Reads null once its object is destroyed, so the destroy in update happens a single time
    // although update keeps running.
    Ref<GameObject> victim;
    int spawned = 0;
    void update() override {
        if (victim) destroy(victim.get());
        if (spawned < 3) {
            auto* g = GameObject::create("spawned");
            g->addComponent<Counting>()->label = "s" + std::to_string(spawned++);
        }
    }
};

TEST_F(LifecycleTest, DestroyAndCreateDuringIterationAreSafe) {
    auto* victim = GameObject::create("victim")->addComponent<Counting>();
    victim->label = "v";
    int victimUpdates = 0;
    victim->updateSink = &victimUpdates;
    auto* spawner = GameObject::create("spawner")->addComponent<Spawner>();
    spawner->victim = victim->gameObject();
    // The victim was made first, so it updates before the spawner destroys it.
    step();
    EXPECT_EQ(victimUpdates, 1);
    EXPECT_FALSE(spawner->victim);
    // Four frames have now run: the first made s0, the second s1, the third s2 and the fourth
    // none. s0 misses the frame it was made in and updates in the next three, hence the 3 below.
    step(3);
    auto all = GameObject::findObjectsOfType<Counting>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->updates, 3) << "a component made in update starts and updates from the next frame";
    EXPECT_EQ(std::count(events.begin(), events.end(), "v:destroy"), 1);
}

// ---- instantiate ----

class Linker : public Component {
    GAME_COMPONENT(Linker)
public:
    // The members cover the kinds that copying treats differently: references to an object, a
    // transform and a component inside the tree, one reference leading out of it, a list mixing
    // both, a plain value and an event.
    Ref<GameObject> inside;
    Ref<Transform> insideTransform;
    Ref<Counting> insideComponent;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    int value = 0;
    Event<int> changed;
};

TEST_F(LifecycleTest, InstantiateCopiesValuesAndRemapsReferencesIntoTheCopy) {
    GameObject* outside = GameObject::create("outside");
    GameObject* root = GameObject::create("root");
    GameObject* arm = GameObject::create("arm", root);
    arm->transform()->setLocalPosition({10, 20, 0});
    auto* counting = arm->addComponent<Counting>();
    counting->label = "orig";
    auto* linker = root->addComponent<Linker>();
    linker->inside = arm;
    linker->insideTransform = arm->transform();
    linker->insideComponent = counting;
    linker->outside = outside;
    linker->list = {arm, outside};
    linker->value = 42;
    linker->changed.add([](int) {});
    root->setTag("Player");

    // Drops what the original logged during set-up, so the journal below holds the copy's hooks
    // alone. They read "orig:awake" and not "c:awake" because values are copied before the copy
    // wakes.
    events.clear();
    GameObject* copy = instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->tag(), "Player");
    auto* cl = copy->getComponent<Linker>();
    ASSERT_NE(cl, nullptr);
    GameObject* carm = copy->find("arm");
    ASSERT_NE(carm, nullptr);
    EXPECT_NE(carm, arm);
    EXPECT_EQ(cl->value, 42);
    // A reference left on the original's arm would make the copy act on another tree's child.
    EXPECT_EQ(cl->inside.get(), carm);
    EXPECT_EQ(cl->insideTransform.get(), carm->transform());
    EXPECT_EQ(cl->insideComponent.get(), carm->getComponent<Counting>());
    EXPECT_EQ(cl->outside.get(), outside) << "references out of the copied tree stay";
    ASSERT_EQ(cl->list.size(), 2u);
    EXPECT_EQ(cl->list[0].get(), carm);
    EXPECT_EQ(cl->list[1].get(), outside);
    EXPECT_TRUE(cl->changed.empty()) << "listeners belong to the original";
    EXPECT_EQ(carm->transform()->localPosition(), (Vec3{10, 20, 0}));
    EXPECT_EQ(carm->getComponent<Counting>()->label, "orig");
    EXPECT_EQ(events, (V{"orig:awake", "orig:enable"}));
    // The original is untouched.
    EXPECT_EQ(linker->inside.get(), arm);
}

TEST_F(LifecycleTest, TemplatesAreBuiltOnceAndNeverRun) {
    int builds = 0;
    // The builder runs on the first load and its result is kept, so the second load returns the
    // same pointer and builds stays 1. Setting the label after addComponent is early enough here:
    // a template's component doesn't wake, and its instance logs "tpl:awake".
    Templates::add("TestArrow", [&builds] {
        ++builds;
        GameObject* g = GameObject::create("Arrow");
        g->addComponent<Counting>()->label = "tpl";
        GameObject::create("Tip", g);
        return g;
    });
    GameObject* t = Resources::load("TestArrow");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    EXPECT_EQ(Resources::load("TestArrow"), t);
    EXPECT_EQ(builds, 1);
    step(2);
    EXPECT_TRUE(events.empty()) << "templates never wake";
    EXPECT_EQ(GameObject::findObjectOfType<Counting>(true), nullptr) << "finds skip templates";
    GameObject* a = instantiate(t);
    EXPECT_FALSE(a->isTemplate());
    EXPECT_NE(a->find("Tip"), nullptr);
    step();
    EXPECT_EQ(events, (V{"tpl:awake", "tpl:enable", "tpl:start"}));
    EXPECT_EQ(Resources::load("NoSuchTemplate"), nullptr);
    EXPECT_EQ(Resources::load("../etc/passwd"), nullptr);
}

TEST_F(LifecycleTest, FindsCoverNameTagTypeAndInactiveOnRequest) {
    GameObject* a = GameObject::create("Alpha");
    a->setTag("Enemy");
    GameObject* b = GameObject::create("Beta", a);
    b->addComponent<Counting>();
    GameObject* c = GameObject::create("Gamma", b);
    c->setActive(false);
    c->addComponent<Counting>();
    EXPECT_EQ(GameObject::findByName("Beta"), b);
    // Gamma is inactive, so a search by name needs the extra flag, whereas the path look-up
    // through find returns it without one.
    EXPECT_EQ(GameObject::findByName("Gamma"), nullptr);
    EXPECT_EQ(GameObject::findByName("Gamma", true), c);
    EXPECT_EQ(GameObject::findWithTag("Enemy"), a);
    EXPECT_EQ(a->find("Beta/Gamma"), c);
    EXPECT_EQ(GameObject::findObjectsOfType<Counting>().size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<Counting>(true).size(), 2u);
    EXPECT_EQ(a->getComponentsInChildren<Counting>(true).size(), 2u);
    // The search begins at the object itself, so Gamma's own component wins over the one on its
    // parent Beta.
    EXPECT_EQ(c->getComponentInParent<Counting>(true), c->getComponent<Counting>());
    GameObject* d = GameObject::create("Delta", a);
    GameObject* e = GameObject::create("Eps", b);
    // Goes level by level: Alpha's children Beta and Delta, then Beta's children Gamma and Eps.
    // Alpha itself is left out, while inactive Gamma is included.
    auto walk = a->descendantsBreadthFirst();
    std::vector<GameObject*> expect{b, d, c, e};
    EXPECT_EQ(walk, expect);
}

// Look-ups remember per class whether, and at which offset, it converts: these classes sit at
// different offsets from their Component base and one shares its parent's GAME_COMPONENT line.
struct Shouter {
    virtual ~Shouter() = default;
    virtual int shout() const = 0;
};
// Shouter is the second base and normally lies behind the Counting part, so a Component pointer
// has to be adjusted to reach it. Reusing the address unchanged would call through the wrong
// subobject.
class Voiced : public Counting, public Shouter {
    GAME_COMPONENT(Voiced)
public:
    int shout() const override { return 1; }
};
// Inherits Voiced's GAME_COMPONENT line, so an answer remembered under that line alone couldn't
// tell the two classes apart.
class LouderVoiced : public Voiced {
public:
    int shout() const override { return 2; }
};

TEST_F(LifecycleTest, ComponentLookUpsFollowEachObjectsOwnClassWhateverWasAskedBefore) {
    GameObject* plain = GameObject::create("Plain");
    auto* v = plain->addComponent<Voiced>();
    GameObject* loud = GameObject::create("Loud");
    auto* c = loud->addComponent<Counting>();
    auto* lv = loud->addComponent<LouderVoiced>();
    for (int pass = 0; pass < 2; ++pass) { // the second pass answers from what the first learnt
        // The "no" learnt here for a Voiced object must not carry over to the LouderVoiced object
        // asked further down.
        EXPECT_EQ(plain->getComponent<LouderVoiced>(), nullptr) << "a parent class is not its subclass";
        EXPECT_EQ(plain->getComponent<Voiced>(), v);
        EXPECT_EQ(plain->getComponent<Counting>(), static_cast<Counting*>(v));
        ASSERT_NE(plain->getComponent<Shouter>(), nullptr);
        EXPECT_EQ(plain->getComponent<Shouter>()->shout(), 1);
        EXPECT_EQ(loud->getComponent<Counting>(), c) << "the first that converts, in order";
        EXPECT_EQ(loud->getComponent<Voiced>(), static_cast<Voiced*>(lv));
        EXPECT_EQ(loud->getComponent<LouderVoiced>(), lv);
        ASSERT_NE(loud->getComponent<Shouter>(), nullptr);
        EXPECT_EQ(loud->getComponent<Shouter>()->shout(), 2);
        EXPECT_EQ(loud->getComponents<Counting>().size(), 2u);
        EXPECT_EQ(loud->getComponents<Shouter>().size(), 1u);
    }
}

} // namespace

namespace {

class PauseWatcher : public Component {
    GAME_COMPONENT(PauseWatcher)
public:
    std::vector<std::string> seen;
    void onApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void onApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

TEST_F(LifecycleTest, AppNoticesReachComponentsAtTheNextFrame) {
    auto* w = GameObject::create("w")->addComponent<PauseWatcher>();
    step();
    // Posting just queues the notice. The next step delivers both in the order posted, so "blur"
    // comes before "pause".
    Application::postFocus(false);
    Application::postPause(true);
    EXPECT_TRUE(w->seen.empty()) << "notices wait for the frame";
    step();
    Application::postPause(false);
    step();
    EXPECT_EQ(w->seen, (V{"blur", "pause", "resume"}));
}

} // namespace
