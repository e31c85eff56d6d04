#pragma once
#include "platform/core/RectTransform.h"
#include "platform/events/Event.h"
#include "platform/ui/EventHandlers.h"

namespace game {

enum class ScrollMovement : uint8_t {
    Unrestricted, // content goes anywhere
    Elastic,      // content may be pulled past its edges and springs back
    Clamped,      // content stops at its edges
};

// Drags a content rect inside a viewport rect. After a release the content keeps gliding
// (inertia) and, when it was pulled past an edge, springs back. Buttons inside keep working:
// a press that turns into a drag goes to the scroll view and the button gets no click.
// Put a RectMask on the viewport so the content is clipped to it. Runs on real time.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    GAME_COMPONENT(ScrollView)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // default: this object's rect
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;       // seconds the spring back roughly takes
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second
    float scrollSensitivity = 40;    // canvas units per wheel notch
    Event<Vec2> onValueChanged;    // normalized position

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    void setHorizontalNormalizedPosition(float x);

    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) * 0.5f; }
    };
    RectTransform* view() const;
    Bounds viewBounds() const;
    Bounds contentBounds() const; // in the viewport's local space, padded to the view's size
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 p);
    static float rubberDelta(float overStretching, float viewSize);

    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Vec2 velocity_{};
    Vec2 prevPosition_{};
    Vec2 lastNormalized_{-1, -1};
};

} // namespace game
