/*
 * Checks coroutine routines and delayed calls on a component, event raising, and scene loading.
 * Waiter's routines append marks as they get past their waits; a test starts one, steps the engine
 * and compares the marks to see when it resumed. Routines belong to their component, so stopping
 * by handle, deactivation, destruction and a thrown exception are all tried as ways to end them.
 * The scene tests register two scenes in SetUp and follow one surviving service through loads that
 * take effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class Waiter : public Component {
    GAME_COMPONENT(Waiter)
public:
    std::vector<std::string> marks;
    Routine gameWait(float s) {
        co_await WaitForSeconds(s);
        marks.push_back("game");
    }
    Routine realWait(float s) {
        co_await WaitForSecondsRealtime(s);
        marks.push_back("real");
    }
    Routine frames() {
        marks.push_back("f0");
        co_await NextFrame{};
        marks.push_back("f1");
        co_await WaitForEndOfFrame{};
        marks.push_back("eof");
    }
    Routine child(std::string tag) {
        co_await WaitForSeconds(0.1f);
        marks.push_back("child " + tag);
    }
    Routine parent() {
        marks.push_back("parent begins");
        // Awaiting a Routine suspends the parent until the child finishes, so the second child
        // begins its 0.1 s after the first has ended.
        co_await child("a");
        co_await child("b");
        marks.push_back("parent ends");
    }
    bool flag = false;
    Routine until() {
        co_await WaitUntil([this] { return flag; });
        marks.push_back("flag");
    }
    Routine forever() {
        for (;;) {
            co_await NextFrame{};
            marks.push_back("tick");
        }
    }
    // Marks is destroyed with the component, so what runs after the destroy has to be recorded in
    // a static. Being shared, it must be cleared before use.
    static inline std::vector<std::string> outlived; // survives the component
    Routine destroysOwner() {
        co_await NextFrame{};
        // The routine destroys its own owner while running. It still continues to its next wait,
        // so "after destroy" is recorded, but it isn't resumed from there.
        destroy(gameObject());
        outlived.push_back("after destroy");
        co_await NextFrame{};
        outlived.push_back("never");
    }
    Routine throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public test::EngineTest {
protected:
    // Member initialisers run after the base constructor and before SetUp, so this object is
    // created before SetUp is called.
    Waiter* w = GameObject::create("w")->addComponent<Waiter>();
};

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealWaits) {
    w->startRoutine(w->gameWait(0.5f));
    w->startRoutine(w->realWait(0.5f));
    Time::setTimeScale(0);
    // 60 frames are a full second of real time, enough for the real wait, but no game time passes.
    // At normal scale 29 frames then give 0.48 s, just short of 0.5, and two more go past it.
    step(60);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"real"}));
    Time::setTimeScale(1);
    step(29);
    EXPECT_EQ(w->marks.size(), 1u);
    step(2);
    EXPECT_EQ(w->marks.back(), "game");
}

TEST_F(RoutineTest, FramePhasesAndNestedRoutines) {
    w->startRoutine(w->frames());
    EXPECT_EQ(w->marks, (std::vector<std::string>{"f0"})) << "runs at once up to the first wait";
    step();
    EXPECT_EQ(w->marks, (std::vector<std::string>{"f0", "f1", "eof"}));
    w->marks.clear();
    auto h = w->startRoutine(w->parent());
    EXPECT_TRUE(w->isRunning(h));
    // Seven frames are about 0.117 s, which covers one 0.1 s child but not both.
    step(7);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"parent begins", "child a"}));
    step(7);
    EXPECT_EQ(w->marks.back(), "parent ends");
    EXPECT_FALSE(w->isRunning(h));
}

TEST_F(RoutineTest, WaitUntilAndStopByHandle) {
    w->startRoutine(w->until());
    step(3);
    EXPECT_TRUE(w->marks.empty());
    w->flag = true;
    step();
    EXPECT_EQ(w->marks, (std::vector<std::string>{"flag"}));
    w->marks.clear();
    auto h = w->startRoutine(w->forever());
    step(3);
    EXPECT_EQ(w->marks.size(), 3u);
    w->stopRoutine(h);
    step(3);
    EXPECT_EQ(w->marks.size(), 3u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerAndOnDeactivation) {
    w->startRoutine(w->forever());
    step(2);
    w->gameObject()->setActive(false);
    step(2);
    EXPECT_EQ(w->marks.size(), 2u);
    w->gameObject()->setActive(true);
    step(2);
    EXPECT_EQ(w->marks.size(), 2u) << "deactivation stopped it for good";
    LogCapture log;
    w->gameObject()->setActive(false);
    EXPECT_FALSE(w->startRoutine(w->forever())) << "an inactive object cannot start routines";
    EXPECT_TRUE(log.contains("inactive"));
    w->gameObject()->setActive(true);

    Waiter::outlived.clear();
    w->startRoutine(w->destroysOwner());
    step(3);
    EXPECT_EQ(Waiter::outlived, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(engine->scheduler().count(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndStopped) {
    LogCapture log;
    auto h = w->startRoutine(w->throws());
    step(2);
    EXPECT_FALSE(w->isRunning(h));
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom"));
}

TEST_F(RoutineTest, NamedDelayedCallsRepeatAndCancel) {
    int once = 0, rep = 0;
    w->invoke("Once", 0.25f, [&] { ++once; });
    w->invokeRepeating("Rep", 0.1f, 0.1f, [&] { ++rep; });
    EXPECT_TRUE(w->isInvoking("Once"));
    // The repeating call falls at 0.1, 0.2, 0.3, 0.4 and 0.5 s, hence a count of 5.
    step(30); // 0.5 s
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(w->isInvoking("Once"));
    EXPECT_EQ(rep, 5);
    w->cancelInvoke("Rep");
    step(30);
    EXPECT_EQ(rep, 5);
    w->invoke("Late", 0.1f, [&] { ++once; });
    destroy(w->gameObject());
    step(30);
    EXPECT_EQ(once, 1) << "delayed calls die with their owner";
}

// ---- events ----

TEST(EventTest, RaiseRunsOverASnapshotWhileListenersChange) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first listener because that lambda captures it by reference; it
    // receives the real token when the second listener is added.
    Event<int>::Token second = 0;
    ev.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.remove(second);                                   // removed before its turn: skipped
        ev.add([&](int v2) { calls.push_back("late " + std::to_string(v2)); }); // waits for next raise
    });
    second = ev.add([&](int) { calls.push_back("second"); });
    ev.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    // The listener added during the first raise runs now, while the one added during this raise
    // waits again, so "late 2" appears once.
    ev.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    ev.removeAll();
    calls.clear();
    ev.raise(3);
    EXPECT_TRUE(calls.empty());
}

// ---- scenes ----

class Survivor : public Component {
    GAME_COMPONENT(Survivor)
public:
    static inline Survivor* instance = nullptr;
    void awake() override {
        // A service that outlives scenes: a later copy removes itself.
        if (instance && instance != this) {
            // The later copy returns without claiming instance, so its onDestroy finds another
            // object there and leaves the pointer alone.
            destroy(gameObject());
            return;
        }
        instance = this;
        dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

class SceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The static outlives a test; a pointer left over from an earlier one would make the new
        // service destroy itself.
        Survivor::instance = nullptr;
        auto& s = engine->scenes();
        // The build index follows registration order: Loading is 0 and PlayingScene is 1, the
        // number passed to loadScene later.
        s.registerScene("Loading", [] {
            GameObject::create("LoadingThing");
            GameObject::create("Service")->addComponent<Survivor>();
        });
        s.registerScene("PlayingScene", [] { GameObject::create("Arena"); });
    }
};

TEST_F(SceneTest, LoadKeepsSurvivorsAndDropsTheRest) {
    auto& s = engine->scenes();
    EXPECT_EQ(s.sceneByName("PlayingScene").buildIndex, 1);
    ASSERT_TRUE(s.loadSceneNow("Loading"));
    Ref<GameObject> service = GameObject::findByName("Service");
    Ref<GameObject> loadingThing = GameObject::findByName("LoadingThing");
    ASSERT_TRUE(service);
    EXPECT_TRUE(s.loadScene(1));
    EXPECT_TRUE(loadingThing) << "a load takes effect at the end of the frame";
    step();
    EXPECT_EQ(s.activeScene().name, "PlayingScene");
    EXPECT_FALSE(loadingThing);
    EXPECT_TRUE(service);
    EXPECT_NE(GameObject::findByName("Arena"), nullptr);
    // Reloading the scene that made the service: its second copy removes itself.
    s.loadScene("Loading");
    step(2);
    EXPECT_TRUE(service);
    EXPECT_EQ(GameObject::findObjectsOfType<Survivor>().size(), 1u);
    LogCapture log;
    EXPECT_FALSE(s.loadScene("Nowhere"));
    EXPECT_TRUE(log.contains("Nowhere"));
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilReleased) {
    auto& s = engine->scenes();
    s.loadSceneNow("Loading");
    auto op = s.loadSceneAsync("PlayingScene");
    ASSERT_TRUE(op);
    // While activation is withheld, progress rests at 0.9 and the old scene stays active through
    // all 30 frames. Once it is allowed, a single step finishes the load.
    op->allowSceneActivation = false;
    step(30);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(s.activeScene().name, "Loading");
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(s.activeScene().name, "PlayingScene");
}

} // namespace
