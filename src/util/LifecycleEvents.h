#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace game {

// Lifecycle moments as events, for wiring in scenes. The enable, disable and destroy events
// carry an "Event" suffix because the engine's hooks already use the plain names.
class LifecycleEvents : public Component {
    GAME_COMPONENT(LifecycleEvents)
public:
    Event<> onAwake;
    Event<> onStart;
    Event<> onEnableEvent;
    Event<> onDisableEvent;
    Event<> onDestroyEvent;

    // For event wiring: destroys the given object.
    void Destroy(GameObject* gameObject);

    void awake() override { onAwake.raise(); }
    void start() override { onStart.raise(); }
    void onEnable() override { onEnableEvent.raise(); }
    void onDisable() override { onDisableEvent.raise(); }
    void onDestroy() override { onDestroyEvent.raise(); }
};

} // namespace game
