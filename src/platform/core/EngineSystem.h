#pragma once

namespace game {

class GameObject;

// An engine layer (physics, rendering, tweens, audio...) hooked into the frame loop.
// Systems are created on first use through Engine::system<T>() so the core knows none of them.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within each phase.
    virtual int order() const { return 0; }
    virtual void beginFrame() {}
    // One fixed step, after the components' fixedUpdate (physics steps and reports here).
    virtual void fixedStep(float dt) {}
    // After components' update and the routines.
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void render() {}
    virtual void endFrame() {}
    // Before a scene's objects are destroyed by a load.
    virtual void sceneUnloading() {}
    virtual void objectDestroyed(GameObject* go) {}
    // The app went to the background (true) or came back (false).
    virtual void applicationPause(bool paused) {}
};

} // namespace game
