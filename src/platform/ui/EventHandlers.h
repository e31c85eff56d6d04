#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

// One pointer's state as the handlers see it. Positions are screen pixels (origin bottom-left,
// y up); convert with Canvas::screenToLocal for a rect's own space.
struct PointerEventData {
    int pointerId = -1; // -1 the mouse, 0 and up touch fingers
    Vec2 position;
    Vec2 delta;         // since the previous event of this pointer
    Vec2 pressPosition; // where the current press began
    int clickCount = 0; // 2 on a double tap / double click
    Vec2 scrollDelta;   // wheel notches of this event (scroll handlers only)
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear this to react from the first pixel (sliders do).
    bool useDragThreshold = true;
    Ref<GameObject> hit;             // top-most raycast target under the pointer now
    Ref<GameObject> pointerEnter;    // the object the pointer is over (the hit)
    Ref<GameObject> pointerPress;    // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress; // the raw hit of the press
    Ref<GameObject> pointerDrag;     // the object that takes the drag
    double pressTime = 0;            // unscaled seconds
    bool isMouse() const { return pointerId < 0; }
};

// Components implement these to receive pointer events. The event system calls them on the
// first object, from the hit up through its parents, that has an active and enabled
// component implementing the interface.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
// The mouse wheel turned over the object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
// Press and release over the same handler, with no drag that another object took.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
// On press, to the drag handler found for the hit, before any movement.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
// On release of a drag, to the drop handler under the pointer.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void onDrop(PointerEventData& e) = 0;
};

} // namespace game
