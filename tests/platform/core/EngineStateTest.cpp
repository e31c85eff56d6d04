/*
 * Checks that state which looks global belongs to the running Engine: objects and their handles,
 * screen, random numbers, search folders, quit requests and registered instances. Creating an
 * Engine makes it the current one, and destroying it brings back the one before, or none. The
 * tests therefore end engines at chosen points, by reset() or by leaving a scope, and compare what
 * can be read before and after. Statics outside the engine are covered through resetWithEngine. No
 * engine may be left over from one test to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/Require.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Puts itself into a static handle on awake and notes on destroy whether the handle still held it.
// The note is static because the component is gone by the time the test reads it.
class Marker : public Component {
    GAME_COMPONENT(Marker)
public:
    static Ref<Marker> Instance;
    static inline bool sawInstanceOnDestroy = false;
    void awake() override { Instance = this; }
    // Handles read null from destroy on, so compare ids: the instance is still set.
    void onDestroy() override { sawInstanceOnDestroy = Instance.id() == id(); }
};

Ref<Marker> Marker::Instance;
int loadedTable = 0; // stands for a table a game class loads on first use

// The registration runs as the initializer of a constant, before main, so it is in place before a
// test creates an engine. The constant has no other use. The handle must be defined above this
// line, since statics in one source file are initialized in order.
[[maybe_unused]] const bool instanceReset = resetWithEngine(Marker::Instance);
[[maybe_unused]] const bool tableReset = resetWithEngine([] { loadedTable = 0; });

// The manual clock keeps engine time independent of real time, so the frames run here do not
// depend on the speed of the machine.
std::unique_ptr<Engine> makeEngine() {
    Log::setConsoleEnabled(false);
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    return std::make_unique<Engine>(cfg);
}

TEST(EngineStateTest, HandlesOfAGoneEngineReadNullEvenWhenANewEngineReusesTheSlot) {
    auto first = makeEngine();
    GameObject* go = GameObject::create("Old");
    Ref<GameObject> old(go);
    // The id is copied out now, because go points to a destroyed object once the engine is reset.
    ObjectId oldId = go->id();
    first.reset();
    EXPECT_FALSE(old) << "no engine runs: the handle reads null";
    EXPECT_EQ(ObjectRegistry::resolve(oldId), nullptr);

    auto second = makeEngine();
    GameObject* fresh = GameObject::create("New");
    // Index and generation both match the old id, since a new engine starts its slots afresh. A
    // handle that compared only these two would wrongly find the new object.
    EXPECT_EQ(fresh->id().index, oldId.index) << "the new engine hands out the same slot";
    EXPECT_EQ(fresh->id().gen, oldId.gen);
    EXPECT_FALSE(old) << "a handle of the old engine never finds the new engine's object";
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST(EngineStateTest, NestedEngineKeepsItsObjectsApartAndTheOuterResumes) {
    auto outer = makeEngine();
    Ref<GameObject> outerObject(GameObject::create("Outer"));
    // A size other than the default 1280 by 720, so that the inner engine's screen and the return
    // to the outer one can both be seen.
    Screen::set(800, 600, 100);
    {
        auto inner = makeEngine();
        EXPECT_EQ(&Engine::current(), inner.get());
        EXPECT_TRUE(outerObject) << "the outer engine's objects stay readable";
        Ref<GameObject> innerObject(GameObject::create("Inner"));
        EXPECT_EQ(Screen::width(), 1280) << "the inner engine has its own screen";
        inner->runFrames(2);
        // Reset by hand while innerObject is still in scope, so the handle can be checked after
        // its engine is gone.
        inner.reset();
        EXPECT_FALSE(innerObject);
    }
    EXPECT_EQ(&Engine::current(), outer.get());
    EXPECT_TRUE(outerObject);
    EXPECT_EQ(Screen::width(), 800);
    outer->runFrames(1);
    // Only Outer is counted: the inner engine's object neither leaked into this engine nor took
    // Outer with it.
    EXPECT_EQ(outer->objectCount(), 1u);
}

TEST(EngineStateTest, ScreenRandomFoldersAndQuitDieWithTheirEngine) {
    test::TempDir dir;
    float firstDraw;
    {
        auto e = makeEngine();
        // Drawn before anything else uses the generator, and so comparable with the first draw of
        // the second engine below.
        firstDraw = Random::global().value();
        Screen::set(320, 180, 96);
        Screen::setTargetFrameRate(30);
        Resources::addSearchPath(dir.path());
        Application::requestQuit();
        Application::postPause(true); // never dispatched: the engine goes first
        EXPECT_EQ(Resources::searchPaths().front(), dir.path());
    }
    auto e = makeEngine();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::dpi(), 160.f);
    EXPECT_EQ(Screen::targetFrameRate(), 60);
    EXPECT_EQ(Random::global().value(), firstDraw) << "the same seed starts the same sequence";
    const auto& paths = Resources::searchPaths();
    // The whole list is searched, not just its front, so the folder would be found wherever it had
    // been kept.
    EXPECT_EQ(std::find(paths.begin(), paths.end(), dir.path()), paths.end());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(e->appState().notices.empty());
}

TEST(EngineStateTest, WithNoEngineFacadesReadDefaultsAndNothingCrashes) {
    // The rest of the test means nothing if an engine still runs, so it stops here in that case.
    ASSERT_EQ(Engine::currentOrNull(), nullptr);
    LogCapture log;
    EXPECT_EQ(Screen::width(), 1280);
    Screen::set(10, 10, 10);
    EXPECT_EQ(Screen::width(), 1280) << "a write with no engine is ignored";
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(Time::frameCount(), 0u);
    Time::setTimeScale(0.5f);
    // The scale set just before is dropped and the default of 1 is read, as with the screen size.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Resources::load("Anything"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no engine running"));
    Resources::addSearchPath("/nowhere");
    const auto& paths = Resources::searchPaths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), std::filesystem::path("/nowhere")), paths.end());
    Application::requestQuit();
    EXPECT_FALSE(Application::quitRequested());
    Ref<GameObject> none;
    EXPECT_FALSE(none);
}

TEST(EngineStateTest, StaticInstancesAreResetAfterTheirEngineDestroysItsObjects) {
    {
        // Leaving this scope ends the engine, which first destroys its objects and then runs the
        // registered resets. In the other order onDestroy would find the handle already empty.
        auto e = makeEngine();
        GameObject::create("Marker")->addComponent<Marker>();
        loadedTable = 7;
        ASSERT_TRUE(Marker::Instance);
        // The flag is static and may hold a value from earlier, so it is cleared before the
        // destruction it is meant to record.
        Marker::sawInstanceOnDestroy = false;
    }
    EXPECT_TRUE(Marker::sawInstanceOnDestroy) << "onDestroy still saw the instance";
    EXPECT_EQ(Marker::Instance.id(), ObjectId{}) << "the handle itself was reset, not only unreadable";
    EXPECT_EQ(loadedTable, 0);
}

} // namespace

namespace {
// Two empty components that differ only in their type, which is what the instance registry tells
// apart.
class Single : public Component {
    GAME_COMPONENT(Single)
};
class OtherSingle : public Component {
    GAME_COMPONENT(OtherSingle)
};
} // namespace

TEST(EngineStateTest, InstancesAreKeptPerKindPerEngineAndReadNullOnceDestroyed) {
    auto engine = makeEngine();
    auto* first = GameObject::create("First")->addComponent<Single>();
    auto* second = GameObject::create("Second")->addComponent<Single>();
    InstanceRegistry& instances = engine->instances();

    // claim takes the place only if no live instance holds it, while set, used further down,
    // replaces the holder outright.
    EXPECT_TRUE(instances.claim(first));
    EXPECT_FALSE(instances.claim(second)) << "a live instance stays until it goes";
    EXPECT_EQ(instanceOf<Single>(), first);
    EXPECT_EQ(instanceOf<OtherSingle>(), nullptr) << "kinds are apart";

    instances.release(second);
    EXPECT_EQ(instanceOf<Single>(), first) << "only the instance itself can leave";
    instances.set(second);
    EXPECT_EQ(instanceOf<Single>(), second);

    destroy(second->gameObject());
    // destroy takes effect during a frame, so one has to run before the instance reads null. The
    // claim that follows shows that a dead holder does not block the place.
    engine->runFrames(1);
    EXPECT_EQ(instanceOf<Single>(), nullptr) << "a destroyed instance reads null with no reset";
    EXPECT_TRUE(instances.claim(first));

    {
        auto inner = makeEngine();
        EXPECT_EQ(instanceOf<Single>(), nullptr) << "each engine has its own";
    }
    EXPECT_EQ(instanceOf<Single>(), first);
    engine.reset();
    EXPECT_EQ(instanceOf<Single>(), nullptr);
}

TEST(EngineStateTest, AMissingRequiredReferenceStopsADebugBuildAndIsNamedInTheLog) {
    auto engine = makeEngine();
    auto* single = GameObject::create("Wired")->addComponent<Single>();
    EXPECT_TRUE(required(*single, true, "target"));
#ifdef NDEBUG
    // With NDEBUG the check returns false and logs the component, its object and the name of the
    // reference, and the program runs on.
    LogCapture log;
    EXPECT_FALSE(required(*single, false, "target"));
    EXPECT_TRUE(log.contains("Single on 'Wired' has no target"));
#else
    // The check aborts the process here, so GoogleTest runs it in a child process and looks for
    // the message in its error output.
    EXPECT_DEATH(required(*single, false, "target"), "required reference is missing");
#endif
}
