/*
 * Makes game code throw at the places where the engine calls it and checks that the error is
 * logged and the rest keeps running. Thrower fails at one chosen call, while Ticker counts its
 * updates and reports its destruction, which shows whether the others went on. Hooks, routines,
 * delayed calls, event listeners and template builders are covered this way. Running out of memory
 * is the exception: there the guard ends the process.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Has no base class and no message, so only a catch-all handler can stop it. The log then has to
// speak of an unknown type.
struct NotAStdException {};

// Throws from the one engine call named by `point`; everything else is quiet.
class Thrower : public Component {
    GAME_COMPONENT(Thrower)
public:
    std::string point;
    bool stdError = true;

    void awake() override { maybeThrow("awake"); }
    void onEnable() override { maybeThrow("onEnable"); }
    void start() override {
        // Routines and delayed calls are set up in start, but they fail later, when the engine
        // runs them. They are logged under their own names, not as a failure of start.
        if (point == "routine") startRoutine(failsNextFrame());
        if (point == "delayed call") invoke("Later", 0, [this] { maybeThrow("delayed call"); });
        maybeThrow("start");
    }
    void update() override { maybeThrow("update"); }
    void lateUpdate() override { maybeThrow("lateUpdate"); }
    void fixedUpdate() override { maybeThrow("fixedUpdate"); }
    void onDisable() override { maybeThrow("onDisable"); }
    void onDestroy() override { maybeThrow("onDestroy"); }
    void onApplicationPause(bool) override { maybeThrow("onApplicationPause"); }
    void onApplicationFocus(bool) override { maybeThrow("onApplicationFocus"); }
    void onApplicationQuit() override { maybeThrow("onApplicationQuit"); }

private:
    Routine failsNextFrame() {
        // Waiting a frame first moves the throw out of startRoutine, so it happens when the engine
        // resumes the routine.
        co_await NextFrame{};
        maybeThrow("routine");
    }
    void maybeThrow(const char* here) {
        if (point != here) return;
        if (stdError) throw std::runtime_error("boom");
        throw NotAStdException{};
    }
};

// The bystander: its update count shows whether frames ran to their end, and the optional pointer
// tells the test when it was destroyed.
class Ticker : public Component {
    GAME_COMPONENT(Ticker)
public:
    int updates = 0;
    bool* destroyed = nullptr; // outlives the component
    void update() override { ++updates; }
    void onDestroy() override {
        if (destroyed) *destroyed = true;
    }
};

class GuardTest : public test::EngineTest {};

TEST_F(GuardTest, AThrowAnywhereTheEngineCallsIsLoggedWithTheObjectAndTheGameGoesOn) {
    struct Case {
        const char* point;
        const char* logged; // what the log line says was running
    };
    // onApplicationQuit is left out because it needs the engine to shut down, which would end the
    // loop. The next test covers it.
    const Case cases[] = {
        {"awake", "awake"},
        {"onEnable", "onEnable"},
        {"start", "start"},
        {"update", "update"},
        {"lateUpdate", "lateUpdate"},
        {"fixedUpdate", "fixedUpdate"},
        {"onApplicationPause", "onApplicationPause"},
        {"onApplicationFocus", "onApplicationFocus"},
        {"routine", "a routine"},
        {"delayed call", "delayed call 'Later'"},
        {"onDisable", "onDisable"},
        {"onDestroy", "onDestroy"},
    };
    for (const Case& c : cases) {
        // Each point is tried with both kinds of exception, as they are logged differently: one by
        // its message, the other as an unknown type.
        for (bool stdError : {true, false}) {
            SCOPED_TRACE(std::string(c.point) + (stdError ? " std::exception" : " other type"));
            LogCapture log;
            auto* bystander = GameObject::create("Bystander")->addComponent<Ticker>();
            GameObject* go = GameObject::create("Victim");
            go->setActive(false); // so the fields are set before awake
            auto* t = go->addComponent<Thrower>();
            t->point = c.point;
            t->stdError = stdError;
            go->setActive(true);
            // The first frame runs start, and the further ones give the routine and the delayed
            // call time to fail.
            step(3);
            // Pause and focus changes are queued, and the step after them delivers both to the
            // components.
            Application::postPause(true);
            Application::postFocus(false);
            step();
            // Switching the object off calls onDisable, and destroying it calls onDestroy. The
            // step then completes the removal, before the log is read.
            go->setActive(false);
            destroy(go);
            step();

            std::string expected = std::string("Thrower on 'Victim': ") + c.logged + " threw " +
                                   (stdError ? "'boom'" : "an exception of unknown type");
            EXPECT_TRUE(log.contains(LogLevel::Error, expected)) << "expected a line with: " << expected;
            // Three steps, one for pause and focus and one for the removal make 5. A throw that
            // cut a frame short before the bystander's turn would leave fewer.
            EXPECT_EQ(bystander->updates, 5) << "every frame ran to its end";
            // Removed so that the next round starts with a single bystander and a count from zero.
            destroy(bystander->gameObject());
            step();
        }
    }
}

TEST_F(GuardTest, AThrowingQuitHookStillLetsTheEngineTearDown) {
    GameObject* go = GameObject::create("Victim");
    go->setActive(false);
    auto* t = go->addComponent<Thrower>();
    t->point = "onApplicationQuit";
    t->stdError = false;
    go->setActive(true);
    // Lives in the test and not in the component, because it is read after the engine and its
    // objects are gone.
    bool destroyed = false;
    GameObject::create("Bystander")->addComponent<Ticker>()->destroyed = &destroyed;
    step();
    LogCapture log;
    // Ending the engine calls the quit hooks and then destroys the objects. The log is captured
    // just before, so the line comes from this shutdown.
    engine.reset();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Thrower on 'Victim': onApplicationQuit threw an exception of unknown type"));
    EXPECT_TRUE(destroyed) << "the objects after the thrower were still destroyed";
}

TEST_F(GuardTest, AThrowingListenerOfAGuardedRaiseLeavesTheOthersRunning) {
    auto* owner = GameObject::create("Panel")->addComponent<Ticker>();
    Event<int> changed;
    int seen = 0;
    // The thrower is added first. If its exception ended the raise, the second listener would not
    // run and seen would stay 0 instead of 3.
    changed.add([](int) { throw std::runtime_error("first"); });
    changed.add([&](int v) { seen += v; });
    LogCapture log;
    guardRaise(owner, "onValueChanged", changed, 3);
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Ticker on 'Panel': onValueChanged threw 'first'"));
}

TEST_F(GuardTest, AThrowingTemplateBuilderLeavesTheEngineBuildingLiveObjects) {
    // The return type is spelled out because a body that only throws would otherwise be taken to
    // return void.
    Templates::add("GuardTest/Broken", []() -> GameObject* { throw std::runtime_error("no parts"); });
    LogCapture log;
    EXPECT_EQ(engine->templates().get("GuardTest/Broken"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "template 'GuardTest/Broken': its builder threw 'no parts'"));
    // The building mark must be cleared even though the builder did not return normally. Left set,
    // it would make later objects count as template parts, and the Ticker below would get no
    // updates.
    EXPECT_FALSE(engine->buildingTemplate());
    auto* t = GameObject::create("Live")->addComponent<Ticker>();
    step();
    EXPECT_EQ(t->updates, 1) << "objects made afterwards are live, not templates";
}

// A screen whose awake ran out of memory half-built would play on broken (a menu with no
// texts, a match that never starts): the process stops with one line instead.
TEST_F(GuardTest, AnOutOfMemoryThrowStopsTheGameWithOneLine) {
    // In this style GoogleTest starts the test program anew for the child process instead of only
    // forking, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto* o = GameObject::create("Menu");
    // The exit has to be deliberate: status 3 together with the message. A crash or an uncaught
    // exception would not match.
    EXPECT_EXIT(guardCall(o, "awake", [] { throw std::bad_alloc(); }), testing::ExitedWithCode(3),
                "Out of memory: the game had to stop");
    // A call that returns normally makes guardCall return true.
    EXPECT_TRUE(guardCall(o, "awake", [] {})) << "the guard itself is unchanged for calls that return";
}

} // namespace
