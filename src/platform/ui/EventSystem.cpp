#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

namespace game {

EventSystem& EventSystem::get() { return Engine::current().system<EventSystem>(); }

GameObject* EventSystem::raycast(Vec2 screenPx) const {
    RaycastHit hit;
    if (!RenderSystem::get().raycast(screenPx, hit) || !hit.graphic) return nullptr;
    return hit.graphic->gameObject();
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.hit.get() != nullptr;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::sceneUnloading() {
    // The scene's objects are about to go; nothing should get a release from the old scene.
    // A handler may load a scene while we route: then the states are dropped once it returns.
    if (routing_) {
        resetPending_ = true;
        return;
    }
    pointers_.clear();
    lastClick_.clear();
}

void EventSystem::beginFrame() {
    routing_ = true;
    route(Engine::current().input());
    routing_ = false;
    if (resetPending_) {
        resetPending_ = false;
        pointers_.clear();
        lastClick_.clear();
    }
}

void EventSystem::route(Input& in) {
    if (!enabled) {
        for (auto& [id, p] : pointers_)
            if (p.data.pressed) processRelease(p, true);
        pointers_.clear();
        return;
    }
    for (auto& [id, p] : pointers_) p.seen = id < 0;

    for (const Touch& t : in.touches()) {
        if (t.fingerId < 0) continue; // negative ids belong to the mouse
        auto [it, fresh] = pointers_.try_emplace(t.fingerId);
        PointerState& p = it->second;
        p.seen = true;
        if (fresh) {
            p.data.pointerId = t.fingerId;
            p.data.position = t.position;
        }
        switch (t.phase) {
        case TouchPhase::Began: process(p, t.position, true, false, false, false); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A finger already down when we first saw it gets a press now.
            process(p, t.position, fresh, false, false, false);
            break;
        case TouchPhase::Ended: process(p, t.position, fresh, true, false, false); break;
        case TouchPhase::Canceled: process(p, t.position, false, true, true, false); break;
        }
        if (resetPending_) return; // a handler switched scenes: the rest belongs to the old one
    }
    // Fingers that vanished without an end (lost focus, cleared input) are cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        PointerState& p = it->second;
        if (!p.seen) {
            if (p.data.pressed) processRelease(p, true);
            updateHover(p, nullptr);
            it = pointers_.erase(it);
        } else if (it->first >= 0 && !p.data.pressed) {
            it = pointers_.erase(it); // a released finger is done
        } else {
            ++it;
        }
    }

    // The mouse is one more pointer, unless it already plays finger 0.
    if (!in.simulateTouchWithMouse) {
        auto [it, fresh] = pointers_.try_emplace(-1);
        PointerState& p = it->second;
        if (fresh) {
            p.data.pointerId = -1;
            p.data.position = in.mousePosition();
        }
        bool down = in.mouseButtonDown(0), up = in.mouseButtonUp(0);
        // Both edges inside one frame: down-up is a tap; up-down (a quick second click on a
        // slow frame) ends the old press before the new one starts.
        if (down && up && !in.mouseButton(0)) {
            process(p, in.mousePosition(), true, false, false, true);
            if (!resetPending_) process(p, in.mousePosition(), false, true, false, true);
        } else if (down && up) {
            process(p, in.mousePosition(), false, true, false, true);
            if (!resetPending_) process(p, in.mousePosition(), true, false, false, true);
        } else {
            process(p, in.mousePosition(), down, up, false, true);
        }
        Vec2 wheel = in.mouseScrollDelta();
        if (wheel.sqrLength() > 0 && !resetPending_) {
            // The wheel goes to what is under the mouse now, even if it has not moved.
            p.data.hit = raycast(p.data.position);
            p.data.scrollDelta = wheel;
            if (GameObject* target = handlerFor<IScrollHandler>(p.data.hit.get()))
                execute<IScrollHandler>(target, p.data, &IScrollHandler::onScroll);
            p.data.scrollDelta = {};
        }
    }
}

void EventSystem::process(PointerState& p, Vec2 pos, bool press, bool release, bool cancel, bool hover) {
    PointerEventData& e = p.data;
    e.delta = pos - e.position;
    e.position = pos;
    bool moved = e.delta.sqrLength() > 0;
    // Raycasting walks every graphic: only do it when the pointer did something. A resting
    // mouse keeps its last hit (a panel sliding under it is noticed on the next move).
    if (press || release || moved) e.hit = raycast(pos);
    if (press) {
        updateHover(p, e.hit.get());
        processPress(p);
    }
    if (hover || e.pressed) updateHover(p, e.hit.get());
    if (e.pressed && moved) processDrag(p);
    if (release) {
        processRelease(p, cancel);
        // A lifted finger is no longer over anything; the mouse stays where it is.
        if (!e.isMouse()) updateHover(p, nullptr);
    }
}

void EventSystem::updateHover(PointerState& p, GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = target; g; g = g->parent()) chain.emplace_back(g);
    PointerEventData& e = p.data;
    e.pointerEnter = target;
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    };
    auto old = std::move(p.hovered);
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !contains(chain, g)) execute<IPointerExitHandler>(g, e, &IPointerExitHandler::onPointerExit);
    // Enter from the outermost object inwards, as the pointer crosses into nested rects.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* g = it->get(); g && !contains(old, g)) execute<IPointerEnterHandler>(g, e, &IPointerEnterHandler::onPointerEnter);
    p.hovered = std::move(chain);
}

void EventSystem::processPress(PointerState& p) {
    PointerEventData& e = p.data;
    GameObject* hit = e.hit.get();
    e.pressed = true;
    e.eligibleForClick = true;
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.delta = {};
    e.pressTime = Time::unscaledTime();
    e.rawPointerPress = hit;

    GameObject* pressTarget = handlerFor<IPointerDownHandler>(hit);
    if (pressTarget) execute<IPointerDownHandler>(pressTarget, e, &IPointerDownHandler::onPointerDown);
    else pressTarget = handlerFor<IPointerClickHandler>(hit);

    LastClick& last = lastClick_[e.pointerId];
    if (pressTarget && last.target.get() == pressTarget && e.pressTime - last.time < multiClickTime) ++last.count;
    else last.count = 1;
    last.target = pressTarget;
    last.time = e.pressTime;
    e.clickCount = last.count;
    e.pointerPress = pressTarget;

    e.pointerDrag = handlerFor<IDragHandler>(hit);
    if (GameObject* d = e.pointerDrag.get())
        execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::onInitializePotentialDrag);
}

void EventSystem::processDrag(PointerState& p) {
    PointerEventData& e = p.data;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        float threshold = std::max(0.f, dragThreshold);
        if (e.useDragThreshold && (e.position - e.pressPosition).sqrLength() < threshold * threshold) return;
        execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::onBeginDrag);
        e.dragging = true;
        // The drag belongs to another object (a scroll view under a button): the press is over.
        if (GameObject* press = e.pointerPress.get(); press && press != drag) {
            execute<IPointerUpHandler>(press, e, &IPointerUpHandler::onPointerUp);
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    if (GameObject* d = e.pointerDrag.get()) execute<IDragHandler>(d, e, &IDragHandler::onDrag);
}

void EventSystem::processRelease(PointerState& p, bool cancel) {
    PointerEventData& e = p.data;
    GameObject* hit = e.hit.get();
    if (GameObject* press = e.pointerPress.get()) {
        execute<IPointerUpHandler>(press, e, &IPointerUpHandler::onPointerUp);
        // Released over the very object that took the press: a click.
        if (!cancel && e.eligibleForClick && handlerFor<IPointerClickHandler>(hit) == press)
            execute<IPointerClickHandler>(press, e, &IPointerClickHandler::onPointerClick);
    }
    if (e.dragging) {
        if (!cancel)
            if (GameObject* drop = handlerFor<IDropHandler>(hit)) execute<IDropHandler>(drop, e, &IDropHandler::onDrop);
        if (GameObject* d = e.pointerDrag.get()) execute<IEndDragHandler>(d, e, &IEndDragHandler::onEndDrag);
    }
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
}

} // namespace game
