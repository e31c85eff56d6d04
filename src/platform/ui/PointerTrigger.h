#pragma once
#include "platform/events/Event.h"
#include "platform/ui/EventHandlers.h"

namespace game {

// An input surface: turns the pointer events of its rect into plain events that scene
// builders bind handlers to (the aiming surface binds press / drag / release this way).
// Give the object a raycast target (an Image, or a RaycastArea when it should stay invisible).
class PointerTrigger : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IInitializePotentialDragHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
    GAME_COMPONENT(PointerTrigger)
public:
    Event<const PointerEventData&> pressed, released, clicked, dragBegan, dragged, dragEnded;
    // Drag from the first pixel instead of after the system's threshold (aiming wants this).
    bool dragFromFirstPixel = false;

    // The object's trigger, added on first use, for code that registers touch handlers at run time.
    static PointerTrigger* of(GameObject* go) {
        if (!go) return nullptr;
        if (auto* t = go->getComponent<PointerTrigger>()) return t;
        return go->addComponent<PointerTrigger>();
    }

    void onPointerDown(PointerEventData& e) override { pressed.raise(e); }
    void onPointerUp(PointerEventData& e) override { released.raise(e); }
    void onPointerClick(PointerEventData& e) override { clicked.raise(e); }
    void onInitializePotentialDrag(PointerEventData& e) override {
        if (dragFromFirstPixel) e.useDragThreshold = false;
    }
    void onBeginDrag(PointerEventData& e) override { dragBegan.raise(e); }
    void onDrag(PointerEventData& e) override { dragged.raise(e); }
    void onEndDrag(PointerEventData& e) override { dragEnded.raise(e); }
};

} // namespace game
