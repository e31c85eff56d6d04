#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Guard.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/ui/EventHandlers.h"

namespace game {

// Routes the mouse and every touch finger to the top-most raycast target under it: press,
// enter/exit, drag (after a threshold), release, click and drop. Each pointer is tracked on its
// own, so two fingers can hold two buttons or drag two sliders at once. Runs at the start of
// the frame, right after the input state is updated, so handlers see the frame's input.
class EventSystem : public EngineSystem {
public:
    int order() const override { return -100; }
    void beginFrame() override;
    void sceneUnloading() override;

    // Screen pixels a pointer must move from its press point before a drag begins.
    float dragThreshold = 10;
    // Off: no pointer events at all (presses in flight are cancelled).
    bool enabled = true;
    // Two presses on the same object within this many seconds count as a double click.
    float multiClickTime = 0.3f;

    // Top-most raycast target under a screen point, or null.
    GameObject* raycast(Vec2 screenPx) const;
    // Whether the pointer is over any raycast target (-1 the mouse).
    bool isPointerOverGameObject(int pointerId = -1) const;
    // The current state of a pointer, or null when it is not known.
    const PointerEventData* pointer(int pointerId) const;

    // The first object from go up through its parents that has an active, enabled component
    // implementing H.
    template <typename H> static GameObject* handlerFor(GameObject* go);
    // Calls fn on every active, enabled H of go; returns how many took it. A handler that
    // throws is logged and skipped.
    template <typename H> static int execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&));

    // Finds or creates the current engine's event system.
    static EventSystem& get();

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered; // the hit and its parents
        bool seen = false;
    };
    void route(Input& in);
    void process(PointerState& p, Vec2 pos, bool press, bool release, bool cancel, bool hover);
    void processPress(PointerState& p);
    void processDrag(PointerState& p);
    void processRelease(PointerState& p, bool cancel);
    void updateHover(PointerState& p, GameObject* target);

    std::map<int, PointerState> pointers_;
    bool routing_ = false, resetPending_ = false;
    struct LastClick {
        Ref<GameObject> target;
        double time = -1;
        int count = 0;
    };
    std::map<int, LastClick> lastClick_;
};

template <typename H> GameObject* EventSystem::handlerFor(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent()) {
        if (!g->alive() || !g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return g;
    }
    return nullptr;
}

template <typename H> int EventSystem::execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
    if (!go || !go->alive() || !go->activeInHierarchy()) return 0;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (c->alive() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    int n = 0;
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue; // an earlier handler destroyed or disabled it
        guardCall(c, "a pointer handler", [&] { (dynamic_cast<H*>(c)->*fn)(e); });
        ++n;
    }
    return n;
}

// An invisible raycast target: a touch area over a rect that draws nothing.
class RaycastArea : public Graphic {
    GAME_COMPONENT(RaycastArea)
};

} // namespace game
