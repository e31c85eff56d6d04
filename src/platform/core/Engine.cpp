/*
 * Owns the game objects and drives them through their lifecycle, one frame at a time. Objects and
 * components join the live lists when created, wake through activateTree or componentAdded, and
 * wait in pendingStart_ until runStarts calls start. Destruction has two stages: queueDestroy
 * marks things dead at once, and flushDestroyed later runs their hooks, unlinks them and frees the
 * memory. Raw pointers held during a frame rely on that delay. Lifecycle flags are set before the
 * matching hook is called, so a hook that re-enters the engine does not trigger itself again.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/Guard.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace game {

namespace {
Engine* currentEngine = nullptr;

// Visits an object before its children. The child list is read after f returns, so children that f
// adds are visited too.
template <typename F> void forSubtree(GameObject* go, F&& f) {
    f(go);
    auto kids = go->children(); // copy: hooks may reparent
    for (auto* c : kids) forSubtree(c, f);
}
} // namespace

Engine::Engine(EngineConfig cfg)
    : clock_(cfg.clock ? cfg.clock : std::make_shared<SystemClock>()), random_(cfg.seed),
      scenes_(std::make_unique<SceneManager>()), templates_(std::make_unique<Templates>()) {
    // Engines can nest. Each one remembers the engine it replaces, which must be read before bind
    // overwrites it, and the destructor puts it back, so engines must end in reverse order of
    // creation.
    previous_ = currentEngine;
    timeContext_ = {&time_, clock_.get(), &scheduler_};
    bind(this);
    time_.fixedDeltaTime = cfg.fixedDeltaTime;
    // Both times take the same reading, so the first frame measures only the time since
    // construction.
    time_.startSeconds = time_.lastSeconds = clock_->seconds();
}

Engine::~Engine() {
    sendApplicationQuit();
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->sceneUnloading();
    // Everything live goes through its destroy hooks; templates are just freed.
    auto roots = roots_;
    for (auto* r : roots)
        if (!r->isTemplate()) queueDestroy(r, 0);
    flushDestroyed();
    templates_.reset();
    // The second pass takes what the first left behind: templates still listed as roots, and root
    // objects that destroy hooks created along the way.
    roots = roots_;
    for (auto* r : roots) queueDestroy(r, 0);
    flushDestroyed();
    objects_.clear();
    orderedSystems_.clear();
    systems_.clear();
    // The game's statics serve the outermost engine; an inner one going leaves them alone.
    if (!previous_) detail::runEngineResets();
    // Comes last so that the hooks run above still find this engine through the facades.
    bind(previous_);
}

// The lower modules' facades (time, random source, handles) read the engine bound here.
void Engine::bind(Engine* e) {
    currentEngine = e;
    Random::setGlobal(e ? &e->random_ : nullptr);
    Time::bind(e ? &e->timeContext_ : nullptr);
    ObjectRegistry::bind(e ? &e->registry_ : nullptr);
}

Engine& Engine::current() {
    if (!currentEngine) {
        Log::error("No engine is running");
        std::abort();
    }
    return *currentEngine;
}

Engine* Engine::currentOrNull() { return currentEngine; }

// Phases loop over a copy of orderedSystems_: a system may be created lazily from inside
// another one's phase (a contact report plays the first sound), and that must not break the loop.
void Engine::addSystem(std::type_index t, std::unique_ptr<EngineSystem> s) {
    EngineSystem* raw = s.get();
    systems_.emplace(t, std::move(s));
    orderedSystems_.push_back(raw);
    // Lower order() runs first, and equal orders keep the sequence in which they were added:
    // adding a 10 to 10, 20 gives old 10, new 10, 20.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::newObject(std::string name, bool rect, GameObject* parent) {
    SceneKind kind = buildingTemplate() ? SceneKind::Template : SceneKind::Active;
    if (parent && parent->isTemplate()) kind = SceneKind::Template;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), kind, rect));
    GameObject* go = owned.get();
    // Read before push_back, so it is the slot the object is about to take. releaseObject uses it
    // to find the object without a search.
    go->storeIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    roots_.push_back(go);
    // Template objects are neither registered nor activated here, so the frame loop does not run
    // them.
    if (kind != SceneKind::Template) registerComponent(go->transform());
    if (parent) go->setParent(parent, false);
    if (kind != SceneKind::Template && go->activeInHierarchy()) activateTree(go);
    return go;
}

void Engine::addRoot(GameObject* go) {
    if (std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
}

void Engine::removeRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void Engine::moveToPersistent(GameObject* go) {
    if (go->isTemplate()) return;
    // clearActiveScene checks scene_ on roots only and destroys whole trees, so go must be a root
    // for this to keep it alive.
    forSubtree(go, [](GameObject* g) { g->scene_ = SceneKind::Persistent; });
}

void Engine::registerComponent(Component* c) {
    c->frameHooks_ = c->frameHooks();
    live_.push_back(c);
    // List i holds the classes with hook bit 1 << i: a class with update and lateUpdate has mask 6
    // and joins lists 1 and 2. forEachLiveComponent relies on the same mapping.
    for (int i = 0; i < 3; ++i)
        if (c->frameHooks_ & (1 << i)) hooked_[i].push_back(c);
}

void Engine::componentAdded(Component* c) {
    registerComponent(c);
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) return; // wakes when first activated
    if (!c->awoken_) {
        c->awoken_ = true;
        guardCall(c, "awake", [&] { c->awake(); });
    }
    // Everything is tested again because awake may have destroyed, disabled or deactivated the
    // component, or already caused its onEnable.
    if (c->alive() && c->enabled_ && go->activeInHierarchy() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        guardCall(c, "onEnable", [&] { c->onEnable(); });
    }
    // Queued even when disabled or already queued; runStarts sorts out both cases.
    if (!c->started_) pendingStart_.push_back(c);
}

void Engine::activateTree(GameObject* root) {
    std::vector<GameObject*> objs;
    forSubtree(root, [&](GameObject* g) { objs.push_back(g); });
    for (auto* g : objs) {
        if (!g->alive() || !g->activeInHierarchy()) continue;
        // Awake for all of this object's components before any onEnable, as one object.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            // Fetched by index on each turn, since awake may add components and so move the
            // vector's storage.
            Component* c = g->components_[i].get();
            if (c->awoken_ || !c->alive()) continue;
            c->awoken_ = true;
            guardCall(c, "awake", [&] { c->awake(); });
            // If awake switched the object off, its remaining components stay unawoken until the
            // next activation.
            if (!g->activeInHierarchy()) break;
        }
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->alive() || !g->activeInHierarchy()) break;
            if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                guardCall(c, "onEnable", [&] { c->onEnable(); });
            }
            if (!c->started_) pendingStart_.push_back(c);
        }
    }
}

void Engine::deactivateTree(GameObject* root) {
    std::vector<GameObject*> objs;
    forSubtree(root, [&](GameObject* g) { objs.push_back(g); });
    for (auto* g : objs) {
        if (g->activeInHierarchy()) continue; // still active through another path: nothing to do
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // Only routines stop here. Calls queued with invoke are left alone; cancelAllInvokes
            // belongs to destruction.
            scheduler_.stopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guardCall(c, "onDisable", [&] { c->onDisable(); });
            }
        }
    }
}

void Engine::enableComponent(Component* c) {
    GameObject* go = c->gameObject();
    // Nothing is lost by returning: enabled_ is already set, and activateTree calls onEnable once
    // the object becomes active.
    if (!go->activeInHierarchy()) return;
    if (!c->enabledCalled_) {
        c->enabledCalled_ = true;
        guardCall(c, "onEnable", [&] { c->onEnable(); });
    }
    if (!c->started_) pendingStart_.push_back(c);
}

// Unlike deactivateTree, this does not stop the component's routines. The enabledCalled_ test
// pairs each onDisable with an earlier onEnable.
void Engine::disableComponent(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guardCall(c, "onDisable", [&] { c->onDisable(); });
    }
}

void Engine::queueDestroy(GameObject* go, float delay) {
    if (!go || go->destroyQueued_) return;
    if (delay > 0) {
        // Due on game time: a delay of 0.5 at time 10 falls in the first frame whose time reaches
        // 10.5. The Ref reads null if the object is destroyed sooner, and the entry then does
        // nothing.
        delayed_.push_back({time_.time + delay, Ref<GameObject>(go), {}});
        return;
    }
    go->destroyQueued_ = true;
    // Handles read null from this moment; memory lives until the end of the frame.
    forSubtree(go, [&](GameObject* g) {
        g->destroyQueued_ = true;
        for (auto& c : g->components_) {
            scheduler_.stopAll(c.get());
            scheduler_.cancelAllInvokes(c.get());
            ObjectRegistry::markDead(c->id());
        }
        ObjectRegistry::markDead(g->id());
    });
    // The whole subtree is marked, but only its top is queued; flushDestroyed reaches the rest
    // through the child lists.
    destroyObjects_.push_back(go);
}

void Engine::queueDestroy(Component* c, float delay) {
    // Destroying an object marks its components dead without setting their own destroyQueued_, so
    // both tests are needed.
    if (!c || c->destroyQueued_ || !c->alive()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::error("A transform cannot be destroyed; destroy its object instead");
        return;
    }
    if (delay > 0) {
        delayed_.push_back({time_.time + delay, {}, Ref<Component>(c)});
        return;
    }
    c->destroyQueued_ = true;
    scheduler_.stopAll(c);
    scheduler_.cancelAllInvokes(c);
    ObjectRegistry::markDead(c->id());
    destroyComponents_.push_back(c);
}

void Engine::destroyNow(GameObject* go) {
    queueDestroy(go, 0);
    // Memory still waits for the flush so pointers held by running code stay valid.
    callDestroyHooks(go);
}

// Parents go before children, and within a component onDisable comes before onDestroy. Clearing
// the flags lets flushDestroyed walk a tree again after destroyNow without repeating the component
// hooks.
void Engine::callDestroyHooks(GameObject* root) {
    forSubtree(root, [&](GameObject* g) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guardCall(c, "onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken_) {
                c->awoken_ = false; // onDestroy once
                guardCall(c, "onDestroy", [&] { c->onDestroy(); });
            }
        }
        for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->objectDestroyed(g);
    });
}

void Engine::flushDestroyed() {
    // Hooks may destroy more; loop until quiet.
    for (int guard = 0; guard < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        // Taken out of the member first, so hooks can queue more components without disturbing
        // this loop; those wait for the next round.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto* c : comps) {
            GameObject* go = c->gameObject();
            if (go->destroyQueued_) continue; // goes with its object
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guardCall(c, "onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken_) {
                c->awoken_ = false;
                guardCall(c, "onDestroy", [&] { c->onDestroy(); });
            }
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto* go : objs) callDestroyHooks(go);
        // Unlink and free.
        auto gone = [](Component* c) { return c->destroyQueued_ || c->gameObject()->destroyQueued_; };
        // Pointers must leave the live, hook and start lists before the components are freed
        // below, because the frame loop reads them without checking for freed memory.
        live_.erase(std::remove_if(live_.begin(), live_.end(), gone), live_.end());
        for (auto& list : hooked_) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                           [](Component* c) { return c->destroyQueued_ || c->gameObject()->destroyQueued_; }),
                            pendingStart_.end());
        for (auto* c : comps) {
            GameObject* go = c->gameObject();
            if (go->destroyQueued_) continue;
            auto& v = go->components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        for (auto* go : objs) {
            // Only a surviving parent drops the child. A dying parent keeps its list, since
            // releaseObject walks it to free the children.
            if (go->parent_ && !go->parent_->destroyQueued_) {
                auto& sib = go->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
            }
        }
        for (auto* go : objs) {
            // With A and its child B both queued, B is skipped here and released through A, so it
            // is not freed twice.
            if (go->parent_ && go->parent_->destroyQueued_) continue; // freed with its parent
            removeRoot(go);
            releaseObject(go);
        }
    }
}

void Engine::releaseObject(GameObject* go) {
    auto kids = go->children_;
    for (auto* k : kids) releaseObject(k);
    removeRoot(go);
    size_t i = go->storeIndex_;
    if (i >= objects_.size() || objects_[i].get() != go) return;
    if (i != objects_.size() - 1) {
        // Fills the gap with the last object instead of shifting the rest: releasing slot 1 of 5
        // moves the object from slot 4 into slot 1 and corrects its storeIndex_. Order in objects_
        // is therefore not kept.
        std::swap(objects_[i], objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
}

// Persistent and template roots stay. Systems hear of the unload while the old objects still
// exist. Entries in delayed_ are not removed, but their handles to destroyed objects read null and
// are dropped when due.
void Engine::clearActiveScene() {
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->sceneUnloading();
    auto roots = roots_;
    for (auto* r : roots)
        if (r->scene_ == SceneKind::Active) queueDestroy(r, 0);
    // Delayed destroys of the old scene are moot now.
    flushDestroyed();
}

void Engine::sendApplicationPause(bool paused) {
    for (auto* s : orderedSystems_) s->applicationPause(paused);
    forEachLiveComponent(
        [&](Component* c) { guardCall(c, "onApplicationPause", [&] { c->onApplicationPause(paused); }); });
}
void Engine::sendApplicationFocus(bool focused) {
    forEachLiveComponent(
        [&](Component* c) { guardCall(c, "onApplicationFocus", [&] { c->onApplicationFocus(focused); }); });
}
void Engine::sendApplicationQuit() {
    forEachLiveComponent([&](Component* c) { guardCall(c, "onApplicationQuit", [&] { c->onApplicationQuit(); }); });
}

// ---------------------------------------------------------------- frame

template <typename F> void Engine::forEachLiveComponent(F&& f, uint8_t hook) {
    // A single hook walks only the components whose class has it: most have none.
    int list = hook == Component::kFixedUpdateHook ? 0 : hook == Component::kUpdateHook ? 1 : hook == Component::kLateUpdateHook ? 2 : -1;
    // Walks a copy because hooks may add components; those are not visited until a later walk.
    liveSnapshot_ = list >= 0 ? hooked_[list] : live_;
    for (Component* c : liveSnapshot_) {
        // Checked just before each call, since an earlier hook in the same walk may have disabled,
        // deactivated or destroyed this component. Requiring started_ keeps frame hooks from
        // running ahead of start.
        if ((hook && !(c->frameHooks_ & hook)) || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->destroyQueued_ ||
            c->gameObject_->destroyQueued_)
            continue;
        f(c);
    }
}

void Engine::runStarts() {
    // A start may create more components, so batches repeat until none are left and newcomers
    // start in the same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            // Drops duplicates and components that are not ready. A component that was disabled or
            // inactive is queued again by enableComponent or activateTree.
            if (c->started_ || !c->alive() || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            guardCall(c, "start", [&] { c->start(); });
        }
    }
}

void Engine::frame() {
    double now = clock_->seconds();
    // A clock that steps backwards counts as no time passed.
    double raw = std::max(0.0, now - time_.lastSeconds);
    time_.lastSeconds = now;
    // Caps long stalls: with a maximum of 0.25, a 2 second gap counts as 0.25. The rest is lost,
    // as lastSeconds already holds the full reading.
    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(raw, time_.maximumDeltaTime));
    // A timeScale of 0 halts game time, and with it fixed steps and delayed destroys, while
    // unscaled time goes on.
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;

    input_.beginFrame();
    Application::dispatch();
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->beginFrame();
    runStarts();

    // Fixed steps on game time; a backlog beyond the cap is dropped.
    time_.fixedAccumulator += time_.deltaTime;
    const double fdt = time_.fixedDeltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the next
    // frame.
    while (time_.fixedAccumulator + 1e-6 >= fdt) { // float deltas: allow rounding
        if (steps >= time_.maxFixedStepsPerFrame) {
            // With a cap of 5, a step of 0.02 and 0.2 accumulated, five steps run and the
            // remaining 0.1 is discarded, so slow frames can't pile up ever more steps.
            time_.fixedAccumulator = 0;
            break;
        }
        time_.fixedAccumulator -= fdt;
        time_.fixedTime += fdt;
        time_.inFixedStep = true;
        // Code called during the step reads the step length as deltaTime; the frame's own value is
        // restored before update needs it.
        time_.deltaTime = static_cast<float>(fdt);
        forEachLiveComponent([](Component* c) { guardCall(c, "fixedUpdate", [&] { c->fixedUpdate(); }); }, Component::kFixedUpdateHook);
        for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->fixedStep(static_cast<float>(fdt));
        scheduler_.afterFixedStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        ++steps;
        // Objects created during this step get their start before the next step's fixedUpdate.
        runStarts();
    }

    runStarts();
    forEachLiveComponent([](Component* c) { guardCall(c, "update", [&] { c->update(); }); }, Component::kUpdateHook);
    scheduler_.afterUpdate(time_.time, time_.unscaledTime);
    // Delayed destroys that are due.
    if (!delayed_.empty()) {
        // Moved out so that entries not yet due can go back into delayed_ during the loop.
        auto due = std::move(delayed_);
        delayed_.clear();
        for (auto& d : due) {
            if (d.at > time_.time) {
                delayed_.push_back(d);
                continue;
            }
            if (d.go) queueDestroy(d.go.get(), 0);
            else if (d.comp) queueDestroy(d.comp.get(), 0);
        }
    }
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->update();
    runStarts();
    forEachLiveComponent([](Component* c) { guardCall(c, "lateUpdate", [&] { c->lateUpdate(); }); }, Component::kLateUpdateHook);
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->lateUpdate();
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->render();
    scheduler_.endOfFrame();
    for (auto* s : std::vector<EngineSystem*>(orderedSystems_)) s->endFrame();
    flushDestroyed();
    // Runs after this frame's destroyed objects are freed; the flush that follows handles what the
    // scene work itself queues.
    scenes_->endOfFrame();
    flushDestroyed();
    input_.endFrame();
    ++time_.frameCount;
}

void Engine::runFrames(int n, double dt) {
    // A manual clock moves by dt before each frame, which makes the time steps repeatable, though
    // frame still caps them at maximumDeltaTime. Without one, dt is unused and frames follow the
    // real clock.
    auto* mc = manualClock();
    for (int i = 0; i < n; ++i) {
        if (mc) mc->advance(dt);
        frame();
    }
}

} // namespace game
