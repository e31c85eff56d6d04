#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Instances.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace game {

struct EngineConfig {
    std::shared_ptr<Clock> clock;  // default: system clock
    uint64_t seed = 1;
    float fixedDeltaTime = 1.f / 60.f;
};

// The world: every object, the frame loop's phases, time, routines and the engine systems.
// One engine is current at a time; the behaviour code reaches it through static facades
// (Time, Random::global, Screen, Resources, handles), so all of that state is the engine's and
// dies with it. Engines nest: the newest one runs until it goes. Going, an engine sends the quit
// hook, destroys every object (onDisable, onDestroy), drops its systems and then runs the resets
// of the game's static instances (EngineStatics.h).
class Engine {
public:
    explicit Engine(EngineConfig cfg = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // One whole frame: input already pushed; reads the clock for the frame's delta.
    void frame();
    // Headless helper: advance a manual clock by dt and run a frame, n times.
    void runFrames(int n, double dt = 1.0 / 60.0);

    Clock& clock() { return *clock_; }
    ManualClock* manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }
    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    Templates& templates() { return *templates_; }
    ScreenState& screen() { return screen_; }
    AppState& appState() { return app_; }
    // The single live instance of each kind of component that asks for one.
    InstanceRegistry& instances() { return instances_; }

    template <typename T> T& system() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        addSystem(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <typename T> T* findSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Object store.
    GameObject* newObject(std::string name, bool rect, GameObject* parent);
    bool buildingTemplate() const { return buildingTemplate_ > 0; }
    void beginTemplateBuild() { ++buildingTemplate_; }
    void endTemplateBuild() { --buildingTemplate_; }
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Lifecycle plumbing used by GameObject / Component.
    void registerComponent(Component* c); // joins the frame loop, no lifecycle call
    void componentAdded(Component* c);    // register + wake if its object is active
    // Called after the hierarchy's active flags changed: awake/onEnable for what became
    // active, onDisable and routine stops for what became inactive.
    void activateTree(GameObject* go);
    void deactivateTree(GameObject* go);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void queueDestroy(GameObject* go, float delay);
    void queueDestroy(Component* c, float delay);
    void destroyNow(GameObject* go);
    void flushDestroyed();
    void addRoot(GameObject* go);
    void removeRoot(GameObject* go);
    void moveToPersistent(GameObject* go);
    // Destroys every object of the active scene (the survivors stay).
    void clearActiveScene();
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    void sendApplicationQuit();

private:
    static void bind(Engine* e);
    void addSystem(std::type_index t, std::unique_ptr<EngineSystem> s);
    void runStarts();
    // Every started, enabled, active component; given a hook bit, only those whose class has it.
    template <typename F> void forEachLiveComponent(F&& f, uint8_t hook = 0);
    void callDestroyHooks(GameObject* go);
    void releaseObject(GameObject* go);

    ObjectRegistry registry_; // first in, last out: every object below holds a slot
    std::shared_ptr<Clock> clock_;
    TimeState time_;
    Scheduler scheduler_;
    Input input_;
    Random random_;
    ScreenState screen_;
    AppState app_;
    InstanceRegistry instances_;
    TimeContext timeContext_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Templates> templates_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> orderedSystems_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> live_;       // components of non-template objects, creation order
    std::vector<Component*> hooked_[3];  // those of live_ with fixedUpdate / update / lateUpdate
    std::vector<Component*> liveSnapshot_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    struct Delayed {
        double at;
        Ref<GameObject> go;
        Ref<Component> comp;
    };
    std::vector<Delayed> delayed_;
    int buildingTemplate_ = 0;
    Engine* previous_ = nullptr;
};

// The running engine's live instance of T, or null (no engine, none registered, or destroyed).
template <typename T> T* instanceOf() {
    Engine* e = Engine::currentOrNull();
    return e ? e->instances().get<T>() : nullptr;
}

} // namespace game
