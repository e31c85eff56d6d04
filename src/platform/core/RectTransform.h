#pragma once
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"

namespace game {

// Layout rectangle in canvas units. The anchors pick a point (or a stretch) of the parent's rect;
// anchoredPosition places this rect's pivot relative to that; sizeDelta adds to the stretch.
class RectTransform : public Transform {
    GAME_COMPONENT(RectTransform)
public:
    RectTransform() { isRect_ = true; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 mn, Vec2 mx);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v) { anchoredPosition_ = v; touched(); }
    // Width/height along one axis keeping the anchors (stretching anchors adjust sizeDelta).
    void setSize(Vec2 size);
    void setWidth(float w) { setSize({w, rect().height}); }
    void setHeight(float h) { setSize({rect().width, h}); }
    // Offsets from the anchor rectangle's corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Stretch over the whole parent with zero offsets.
    void stretchToParent();

    // The rect in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Local position of this rect's pivot inside the parent.
    Vec3 computedLocalPosition() const;
    void setLocalPositionXY(Vec2 p);
    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vec2 out[4]) const;
    // Whether a world point lies inside the rect.
    bool containsWorldPoint(Vec2 world) const;

    // Called when this rect's size may have changed; tells this object's and the children's
    // components (children with stretching anchors follow the parent).
    void notifyDimensionsChanged();
    // This rect, or where it hangs, changed: what remembered parent rects are checked against.
    void layoutMoved();

private:
    Rect parentRect() const;
    // Unique across all rects: a fresh number on every change, and for every copy.
    struct Version {
        uint64_t value = next();
        Version() = default;
        Version(const Version&) : value(next()) {}
        Version& operator=(const Version&) {
            value = next();
            return *this;
        }
        static uint64_t next();
    };
    // The parent's rect as last worked out: limb positions ask for it hundreds of times a
    // frame, and it only changes when this rect moves to another parent or the parent's changes.
    struct ParentRect {
        const RectTransform* parent = nullptr;
        uint64_t ownSeen = 0, parentSeen = 0; // versions start at 1: a new cache never matches
        Rect rect;
        ParentRect() = default;
        ParentRect(const ParentRect&) {}
        ParentRect& operator=(const ParentRect&) {
            ownSeen = 0;
            return *this;
        }
    };
    Version version_;
    mutable ParentRect parentRect_;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100}, anchoredPosition_{};
    float z_ = 0;
    friend class Transform;
};

} // namespace game
