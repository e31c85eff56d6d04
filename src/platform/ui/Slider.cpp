/*
 * Keeps a number between two limits and shows it by moving the anchors of a fill and a handle. A
 * press or drag is mapped to 0..1 along dragArea, then goes through setNormalizedValue to set,
 * which clamps, stores, redraws and raises onValueChanged on a change. onPointerDown has to come
 * before onDrag, as it sets grabOffset_ and the press count that onDrag checks.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Canvas.h"

namespace game {

float Slider::clampValue(float v) const {
    // std::clamp lets NaN through, and NaN differs even from itself, so it would count as a change
    // each time.
    if (!std::isfinite(v)) {
        Log::warning("Slider '{}' was given a non-finite value; keeping {}", name(), value_);
        return value_;
    }
    // Swapped limits are accepted; std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    float c = clampValue(v);
    bool changed = c != value_;
    value_ = c;
    // Redrawn even when the value is the same, since the limits or direction may have changed.
    updateVisuals();
    if (changed && notify) guardRaise(this, "onValueChanged", onValueChanged, value_);
}

float Slider::normalizedValue() const {
    if (mathf::approximately(minValue, maxValue)) return 0;
    return mathf::inverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float n) { setValue(mathf::lerp(minValue, maxValue, n)); }

void Slider::start() {
    Selectable::start();
    // Brings the default 0 into the limits without an event: limits of 5..10 give 5.
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto setAxis = [axis](Vec2 v, float x) {
        if (axis == 0) v.x = x;
        else v.y = x;
        return v;
    };
    if (RectTransform* fill = fillRect.get()) {
        Vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // The fill grows from the start side towards the value.
        if (reversed()) {
            // At n = 0.25 the fill spans 0.75..1 here and 0..0.25 in the other branch.
            mn = setAxis(mn, 1 - n);
            mx = setAxis(mx, 1);
        } else {
            mn = setAxis(mn, 0);
            mx = setAxis(mx, n);
        }
        if (mn != fill->anchorMin() || mx != fill->anchorMax()) fill->setAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed() ? 1 - n : n;
        Vec2 mn = setAxis(handle->anchorMin(), at), mx = setAxis(handle->anchorMax(), at);
        if (mn != handle->anchorMin() || mx != handle->anchorMax()) handle->setAnchors(mn, mx);
    }
}

// Anchors are fractions of the parent's rect, so the parent of the handle, or else of the fill,
// gives fingers the same 0..1 scale as the drawing.
RectTransform* Slider::dragArea() const {
    if (RectTransform* h = handleRect.get())
        if (GameObject* p = h->gameObject()->parent(); p && p->rectTransform()) return p->rectTransform();
    if (RectTransform* f = fillRect.get())
        if (GameObject* p = f->gameObject()->parent(); p && p->rectTransform()) return p->rectTransform();
    return rectTransform();
}

void Slider::updateDrag(const PointerEventData& e) {
    RectTransform* area = dragArea();
    if (!area) return;
    Vec2 local;
    if (!Canvas::screenToLocal(area, e.position, local)) return;
    Rect r = area->rect();
    local -= grabOffset_;
    float len = horizontal() ? r.width : r.height;
    if (len <= 0) return;
    // With r.x at -100 and a length of 200, a local.x of 50 gives 0.75, or 0.25 when reversed.
    float n = horizontal() ? (local.x - r.x) / len : (local.y - r.y) / len;
    n = mathf::clamp01(n);
    if (reversed()) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (!isInteractable()) return;
    grabOffset_ = {};
    // Grabbing the handle keeps it under the finger; pressing the track jumps to the point.
    if (RectTransform* h = handleRect.get()) {
        Vec2 local;
        if (Canvas::screenToLocal(h, e.position, local) && h->rect().contains(local)) {
            RectTransform* area = dragArea();
            Vec2 inArea, centre;
            if (area && Canvas::screenToLocal(area, e.position, inArea)) {
                Vec2 handleCentre = h->transformPoint(Vec3(h->rect().center())).xy();
                centre = area->inverseTransformPoint(Vec3(handleCentre)).xy();
                // A press 6 units right of the handle's centre stores 6, which updateDrag
                // subtracts, so the handle is not pulled towards the finger.
                grabOffset_ = inArea - centre;
            }
        }
    }
    updateDrag(e);
}

void Slider::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::onDrag(PointerEventData& e) {
    // A press refused by a disabled slider was not counted, so its drag is ignored too.
    if (!isInteractable() || pointerDown_ == 0) return;
    updateDrag(e);
}

} // namespace game
