/*
 * Works out a rect and its pivot's position on demand from anchors, size delta and the parent's
 * rect. The parent's rect is remembered and checked against version numbers, so a change to the
 * rect has to pass through layoutMoved, which renews this version and those of stretching
 * descendants. notifyDimensionsChanged does that first and then runs the components' callbacks
 * down the same branches.
 */
#include "platform/core/RectTransform.h"

#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"

namespace game {

uint64_t RectTransform::Version::next() {
    static std::atomic<uint64_t> counter{0};
    // fetch_add returns the old count, so the first version is 1 and 0 stays free for "nothing
    // seen yet".
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

Rect RectTransform::parentRect() const {
    ParentRect& c = parentRect_;
    // With no remembered parent only this rect's own version is compared, so hanging it under
    // another object must renew that version.
    if (c.ownSeen == version_.value && (!c.parent || c.parent->version_.value == c.parentSeen)) return c.rect;
    Transform* p = parent();
    const RectTransform* prt = p ? p->gameObject()->rectTransform() : nullptr;
    c.parent = prt;
    c.ownSeen = version_.value;
    c.parentSeen = prt ? prt->version_.value : 0;
    // Without a rect for a parent the anchors span an empty rect, and only sizeDelta and
    // anchoredPosition count.
    c.rect = prt ? prt->rect() : Rect{};
    return c.rect;
}

void RectTransform::layoutMoved() {
    version_.value = Version::next();
    GameObject* go = gameObject();
    if (!go) return;
    // Stretching children take their size from this rect, so theirs moved too.
    for (auto* ch : go->children())
        if (auto* crt = ch->rectTransform(); crt && (crt->anchorMin_.x != crt->anchorMax_.x || crt->anchorMin_.y != crt->anchorMax_.y))
            crt->layoutMoved();
}

Rect RectTransform::rect() const {
    // Point anchors do not stretch with the parent: skip the walk up the hierarchy (physics
    // reads a few hundred limb positions per step through here).
    Rect pr = (anchorMin_ == anchorMax_) ? Rect{} : parentRect();
    // Under a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give 780.
    Vec2 size{sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * pr.width,
              sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * pr.height};
    // The pivot is the local origin: a 100 by 100 rect with pivot 0.5 starts at -50, -50.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 RectTransform::computedLocalPosition() const {
    Rect pr = parentRect();
    // The reference point sits between the anchors at the pivot's fraction. With a parent from
    // -400, 800 wide, anchors 0.25 and 0.75 and pivot 0.5, it is -400 + 0.5 * 800 = 0.
    Vec2 anchorRef{pr.x + (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x) * pr.width,
                   pr.y + (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y) * pr.height};
    return {anchorRef + anchoredPosition_, z_};
}

void RectTransform::setLocalPositionXY(Vec2 p) {
    Vec3 cur = computedLocalPosition();
    anchoredPosition_ += p - cur.xy();
    touched();
}

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    notifyDimensionsChanged();
}
void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    notifyDimensionsChanged();
}
void RectTransform::setAnchors(Vec2 mn, Vec2 mx) {
    anchorMin_ = mn;
    anchorMax_ = mx;
    notifyDimensionsChanged();
}
void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    // The size stays the same but the rect's origin shifts, so remembered copies must expire; no
    // dimension callbacks run.
    layoutMoved();
    touched();
}

void RectTransform::setSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    notifyDimensionsChanged();
}

void RectTransform::setSize(Vec2 size) {
    Rect pr = parentRect();
    // Solves rect() for sizeDelta: 780 wanted under a stretched 800 stores -20.
    setSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * pr.width, size.y - (anchorMax_.y - anchorMin_.y) * pr.height});
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - Vec2::scale(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition_ + Vec2::scale(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    // Moves one corner and keeps offsetMax. With size 100, pivot 0.5 and position 0, going from
    // -50 to -30 gives size 80 and position 10, so the far edge is still 10 + 40 = 50.
    sizeDelta_ -= offset;
    anchoredPosition_ += Vec2::scale(offset, Vec2{1, 1} - pivot_);
    notifyDimensionsChanged();
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // The mirror case: the pivot moves by its own share of the growth, which leaves offsetMin in
    // place.
    anchoredPosition_ += Vec2::scale(offset, pivot_);
    notifyDimensionsChanged();
}

void RectTransform::stretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = {};
    notifyDimensionsChanged();
}

void RectTransform::worldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2 m = localToWorld();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x, r.y + r.height});
    out[2] = m.apply({r.x + r.width, r.y + r.height});
    out[3] = m.apply({r.x + r.width, r.y});
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    Vec2 local = worldToLocal().apply(world);
    return rect().contains(local);
}

void RectTransform::notifyDimensionsChanged() {
    // Versions change before any callback runs, so a callback that reads the size gets the new
    // one.
    layoutMoved();
    touched();
    GameObject* go = gameObject();
    if (!go || go->isTemplate()) return;
    // The size is read again on each pass, because a callback may add components to this object.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->alive() && c->awoken())
            guardCall(c, "onRectTransformDimensionsChange", [&] { c->onRectTransformDimensionsChange(); });
    }
    for (auto* ch : go->children()) {
        auto* crt = ch->rectTransform();
        if (crt && (crt->anchorMin_.x != crt->anchorMax_.x || crt->anchorMin_.y != crt->anchorMax_.y))
            crt->notifyDimensionsChanged();
    }
}

} // namespace game
