#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unordered_map>

#include "platform/events/Event.h"

namespace game {

class GameObject;

// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    Event<> completed;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool valid() const { return buildIndex >= 0; }
};

using SceneBuilder = std::function<void()>;

// The build list of scenes and loads between them. A load takes effect at the end of the
// frame it was asked in: the active scene's objects are destroyed (survivors stay) and the
// new scene's builder makes its objects.
class SceneManager {
public:
    // Adds a scene at the next build position (0, 1, ...); returns that position.
    int registerScene(const std::string& name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    SceneInfo activeScene() const { return active_; }
    SceneInfo sceneByName(const std::string& name) const;
    SceneInfo sceneByIndex(int index) const;

    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Loads at once (used at boot and by tests); same as a load at the end of a frame.
    bool loadSceneNow(const std::string& name);

    // Frames an asynchronous load spends "loading" before it reaches 0.9.
    int asyncLoadFrames = 6;

    Event<const SceneInfo&> sceneLoaded;
    Event<const SceneInfo&> sceneUnloaded;

    // Called by the engine at the end of each frame.
    void endOfFrame();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void doLoad(int index);
    std::vector<Entry> scenes_;
    SceneInfo active_;
    int pending_ = -1;
    struct AsyncLoad {
        int index;
        int framesLeft;
        std::shared_ptr<AsyncOperation> op;
    };
    std::vector<AsyncLoad> async_;
};

// Template objects by resource name, built by their builders on first use and kept
// outside every scene (they never run).
class Templates {
public:
    using Builder = std::function<GameObject*()>;
    // Registered for every engine made after this call.
    static void add(const std::string& name, Builder builder);
    static bool has(const std::string& name);
    // The template object, built now if needed; nullptr (with a log line) if unknown.
    GameObject* get(const std::string& name);
    // Drops templates built but no longer wanted (scene switch frees assets).
    void clearBuilt();
    ~Templates();

private:
    std::unordered_map<std::string, GameObject*> built_;
};

} // namespace game
