/*
 * Keeps the build list and switches between its scenes. Plain requests leave an index in pending_
 * and asynchronous ones queue in async_; endOfFrame picks them up and hands them to doLoad, which
 * loadSceneNow calls directly. Templates works apart from this: its builders are shared by the
 * whole process, while the objects they make are remembered per Templates instance.
 */
#include "platform/core/Scene.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"

namespace game {

int SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) {
            // A known name keeps its position and only changes its builder, so indices handed out
            // earlier still fit.
            scenes_[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    scenes_.push_back({name, std::move(builder)});
    return static_cast<int>(scenes_.size() - 1);
}

SceneInfo SceneManager::sceneByName(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return {name, static_cast<int>(i)};
    return {};
}

SceneInfo SceneManager::sceneByIndex(int index) const {
    if (index < 0 || index >= sceneCount()) return {};
    return {scenes_[index].name, index};
}

bool SceneManager::loadScene(const std::string& name) {
    SceneInfo s = sceneByName(name);
    if (!s.valid()) {
        Log::error("Scene '{}' is not in the build list", name);
        return false;
    }
    // One slot holds the request: a second loadScene before the frame ends replaces the first.
    pending_ = s.buildIndex;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (!sceneByIndex(buildIndex).valid()) {
        Log::error("Scene #{} is not in the build list", buildIndex);
        return false;
    }
    pending_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    SceneInfo s = sceneByName(name);
    if (!s.valid()) {
        Log::error("Scene '{}' is not in the build list", name);
        return nullptr;
    }
    return loadSceneAsync(s.buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    if (!sceneByIndex(buildIndex).valid()) {
        Log::error("Scene #{} is not in the build list", buildIndex);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // At least one step is needed, so even a setting of 0 waits for the next endOfFrame.
    async_.push_back({buildIndex, std::max(1, asyncLoadFrames), op});
    return op;
}

bool SceneManager::loadSceneNow(const std::string& name) {
    SceneInfo s = sceneByName(name);
    if (!s.valid()) {
        Log::error("Scene '{}' is not in the build list", name);
        return false;
    }
    doLoad(s.buildIndex);
    return true;
}

void SceneManager::doLoad(int index) {
    auto& e = Engine::current();
    // A copy, since active_ is overwritten below. Until then activeScene() still names the old
    // scene, also for the sceneUnloaded listeners.
    SceneInfo old = active_;
    e.clearActiveScene();
    const std::string who = "scene '" + scenes_[index].name + "'";
    auto guarded = [&](auto&& call) { guardCall(who, "a scene listener", call); };
    if (old.valid()) sceneUnloaded.raiseEach(guarded, old);
    active_ = {scenes_[index].name, index};
    Log::info("Loading scene '{}'", active_.name);
    // A scene registered with an empty builder is still loaded, just without objects of its own.
    // sceneLoaded comes after the builder so that listeners find what it made.
    if (scenes_[index].builder) guardCall(who, "its builder", scenes_[index].builder);
    sceneLoaded.raiseEach(guarded, active_);
}

void SceneManager::endOfFrame() {
    // Asynchronous loads advance a step per frame and hold at 0.9 until allowed.
    for (size_t i = 0; i < async_.size(); ++i) {
        auto& a = async_[i];
        if (a.framesLeft > 0) {
            --a.framesLeft;
            // With 6 frames the first step leaves 5 and gives 0.9 * (1 - 5/6) = 0.15.
            a.op->progress = 0.9f * (1.f - static_cast<float>(a.framesLeft) / std::max(1, asyncLoadFrames));
        }
        if (a.framesLeft == 0) {
            a.op->progress = 0.9f;
            if (a.op->allowSceneActivation) {
                // The entry is copied and erased before loading: builders and listeners may queue
                // further loads, which can move the vector's storage and leave the reference
                // dangling.
                auto load = a;
                async_.erase(async_.begin() + static_cast<long>(i));
                doLoad(load.index);
                // Set after doLoad, so whoever sees isDone or hears completed finds the new scene
                // active.
                load.op->progress = 1;
                load.op->isDone = true;
                load.op->completed.raiseEach(
                    [&](auto&& call) { guardCall("scene '" + scenes_[load.index].name + "'", "a load listener", call); });
                // Leaving here also puts off later queue entries and a pending plain load until
                // the next frame's end.
                return; // one activation per frame
            }
        }
    }
    if (pending_ >= 0) {
        int idx = pending_;
        // Cleared before the load, so that a loadScene call made by the new scene's builder
        // survives for the next frame.
        pending_ = -1;
        doLoad(idx);
    }
}

// ---------------------------------------------------------------- templates

namespace {
std::unordered_map<std::string, Templates::Builder>& builders() {
    // Made on first use, which lets static initialisers in other files add templates whatever
    // order they run in.
    static std::unordered_map<std::string, Templates::Builder> b;
    return b;
}
} // namespace

// A repeated name replaces the builder, but an object already built from the old one stays in use
// until it is dropped.
void Templates::add(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }

bool Templates::has(const std::string& name) { return builders().count(name) > 0; }

GameObject* Templates::get(const std::string& name) {
    auto it = built_.find(name);
    if (it != built_.end() && it->second && it->second->alive()) return it->second;
    auto b = builders().find(name);
    if (b == builders().end()) {
        Log::info("No template named '{}'", name);
        return nullptr;
    }
    auto& e = Engine::current();
    e.beginTemplateBuild();
    GameObject* go = nullptr;
    // If no object comes out of this call, go stays null and nothing is remembered, so the next
    // get runs the builder again.
    guardCall("template '" + name + "'", "its builder", [&] { go = b->second(); });
    e.endTemplateBuild();
    if (!go) {
        Log::error("Template builder '{}' made nothing", name);
        return nullptr;
    }
    built_[name] = go;
    return go;
}

void Templates::clearBuilt() {
    for (auto& [n, go] : built_)
        if (go && go->alive()) destroy(go);
    built_.clear();
}

// The map holds plain pointers, so this destroys no template objects; clearBuilt does that.
Templates::~Templates() = default;

} // namespace game
