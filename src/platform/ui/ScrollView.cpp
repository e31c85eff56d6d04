/*
 * Moves a content rect under a view by rewriting its anchored position, in answer to drags, the
 * wheel, code and a per-frame glide or spring. The pointer handlers keep the drag state and place
 * the content at once; lateUpdate then measures the drag's speed, or spends the stored speed after
 * the release, and raises onValueChanged. Edge limits come from calculateOffset, which returns the
 * correction a proposed move needs. setContentPosition does the writing and holds a locked axis
 * still.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {
// Critically damped spring towards a target (the usual game-programming smooth damp), used for
// the elastic spring back; it keeps the velocity between frames.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) with a polynomial, so a long frame shrinks the distance instead of
    // blowing up.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
} // namespace

RectTransform* ScrollView::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

ScrollView::Bounds ScrollView::viewBounds() const {
    RectTransform* v = view();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollView::Bounds ScrollView::contentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return {};
    Vec2 corners[4];
    c->worldCorners(corners);
    Affine2 toView = v->worldToLocal();
    Vec2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    for (Vec2 w : corners) {
        Vec2 p = toView.apply(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Bounds b{mn, mx};
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    Bounds vb = viewBounds();
    // The centre shifts so that the padding grows away from the pivot: content at -50..-10 with
    // pivot.x 0 in a view -50..50 has an excess of 60, its centre moves from -30 to 0, and it
    // counts as -50..50.
    Vec2 size = b.size(), centre = b.center(), pivot = c->pivot();
    Vec2 excess = vb.size() - size;
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = vb.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = vb.size().y;
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns what must be added to a move by delta to close a gap at an edge. With a view 0..100 and
// content 0..300, a delta of 20 puts the left edge at 20, so offset.x is -20. contentBounds pads
// to at least the view's size, so an axis has a gap on one side at most.
Vec2 ScrollView::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == ScrollMovement::Unrestricted) return offset;
    Bounds cb = contentBounds(), vb = viewBounds();
    Vec2 mn = cb.min + delta, mx = cb.max + delta;
    if (horizontal) {
        if (mn.x > vb.min.x) offset.x = vb.min.x - mn.x;
        else if (mx.x < vb.max.x) offset.x = vb.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < vb.max.y) offset.y = vb.max.y - mx.y;
        else if (mn.y > vb.min.y) offset.y = vb.min.y - mn.y;
    }
    return offset;
}

// Damps the overstretch so that it nears viewSize without reaching it, and keeps its sign: 100
// past the edge of a 100-unit view gives (1 - 1/1.55) * 100, about 35.
float ScrollView::rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

void ScrollView::setContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p != cur) c->setAnchoredPosition(p);
}

void ScrollView::start() {
    EventSystem::get();
    if (!content) Log::warning("Scroll view '{}' has no content to scroll", name());
    if (content) prevPosition_ = content->anchoredPosition();
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Catches gliding content before a drag has begun.
void ScrollView::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollView::onBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || dragging_) return; // one finger scrolls at a time
    Vec2 local;
    if (!Canvas::screenToLocal(view(), e.position, local)) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    pointerStartLocal_ = local;
    contentStartPosition_ = c->anchoredPosition();
}

void ScrollView::onDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !dragging_ || e.pointerId != dragPointer_) return;
    Vec2 local;
    if (!Canvas::screenToLocal(view(), e.position, local)) return;
    Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    // pos is absolute, but calculateOffset wants the move from where the content is now. Once
    // corrected, pos sits on the edge, and rubberDelta gives back part of the pull: an offset.x of
    // -100 in a 100-unit view leaves the content about 35 past it.
    Vec2 offset = calculateOffset(pos - c->anchoredPosition());
    pos += offset;
    if (movementType == ScrollMovement::Elastic) {
        // Pulled past the edge: the content follows the finger less and less.
        Bounds vb = viewBounds();
        if (offset.x != 0) pos.x -= rubberDelta(offset.x, vb.size().x);
        if (offset.y != 0) pos.y -= rubberDelta(offset.y, vb.size().y);
    }
    setContentPosition(pos);
}

void ScrollView::onScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || dragging_ || !isActiveAndEnabled()) return;
    Vec2 d = e.scrollDelta;
    // A one-axis list takes either wheel direction.
    if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    // Wheel away from the user shows what is above: the content moves down.
    Vec2 move{horizontal ? d.x * scrollSensitivity : 0.f, vertical ? -d.y * scrollSensitivity : 0.f};
    Vec2 pos = c->anchoredPosition() + move;
    // Elastic lists do not spring on the wheel: it stops at the edges like a clamped one.
    if (movementType != ScrollMovement::Unrestricted) pos += calculateOffset(pos - c->anchoredPosition());
    velocity_ = {};
    setContentPosition(pos);
}

// velocity_ survives the release, so lateUpdate can carry it on as a glide.
void ScrollView::onEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollView::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = calculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? offset.x : offset.y;
            // Out of bounds the spring replaces the glide on that axis, starting from the speed it
            // already has.
            if (movementType == ScrollMovement::Elastic && off != 0) {
                p = smoothDamp(p, p + off, v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 a second later. Decay alone would not reach zero,
                // hence the cut below 1.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // The glide may have crossed an edge in this step, so the new position is checked again
        // and the axis that hit it stops.
        if (movementType == ScrollMovement::Clamped) {
            Vec2 off = calculateOffset(pos - c->anchoredPosition());
            pos += off;
            if (off.x != 0) velocity_.x = 0;
            if (off.y != 0) velocity_.y = 0;
        }
        setContentPosition(pos);
    }
    // Blends towards the latest speed, about 0.16 of the way in a 16 ms frame, so one jerky frame
    // counts for little and a finger that rests before lifting loses its speed.
    if (dragging_ && inertia && dt > 0) {
        Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::lerp(velocity_, now, std::min(1.f, dt * 10));
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    prevPosition_ = c->anchoredPosition();
    Vec2 n = normalizedPosition();
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        guardRaise(this, "onValueChanged", onValueChanged, n);
    }
}

Vec2 ScrollView::normalizedPosition() const {
    Bounds cb = contentBounds(), vb = viewBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cs = axis == 0 ? cb.size().x : cb.size().y, vs = axis == 0 ? vb.size().x : vb.size().y;
        float cmin = axis == 0 ? cb.min.x : cb.min.y, vmin = axis == 0 ? vb.min.x : vb.min.y;
        // The share of the hidden length lying before the view's start: 200 hidden with 50 of it
        // below gives 0.25. Overstretched content goes outside 0..1. Content that fits leaves
        // nothing to divide by and reports 0 or 1.
        float n = cs - vs > 0.001f ? (vmin - cmin) / (cs - vs) : (vmin > cmin ? 1.f : 0.f);
        (axis == 0 ? out.x : out.y) = n;
    }
    return out;
}

void ScrollView::setNormalizedPosition(Vec2 n) {
    RectTransform* c = content.get();
    if (!c) return;
    Bounds cb = contentBounds(), vb = viewBounds();
    Vec2 pos = c->anchoredPosition();
    float hidden;
    if (horizontal) {
        hidden = cb.size().x - vb.size().x;
        // With 200 hidden, n.x = 1 puts the content's left edge 200 left of the view's, which
        // brings the right edges together.
        float wantMin = vb.min.x - n.x * hidden;
        pos.x += wantMin - cb.min.x;
    }
    if (vertical) {
        hidden = cb.size().y - vb.size().y;
        float wantMin = vb.min.y - n.y * hidden;
        pos.y += wantMin - cb.min.y;
    }
    velocity_ = {};
    setContentPosition(pos);
    // Keeps this jump out of the speed measured during a drag.
    prevPosition_ = c->anchoredPosition();
}

void ScrollView::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
void ScrollView::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

} // namespace game
