/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the chain; world setters convert back through the parent. The plane is handled by 2D
 * matrices, while depth is summed separately. A RectTransform derives its position from its
 * layout, so world code has to ask localPosition() instead of reading the field.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"

namespace game {

Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    // The first two values are where the x axis lands, the next two the y axis. A turn of 90
    // degrees with scale 2, 1 gives about 0, 2, -1, 0.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    // The right-hand matrix applies first, which is why a parent's matrix stands on the left.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
            b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    float det = determinant();
    // A scale of 0 on either axis leaves nothing to invert; a default matrix avoids the division
    // by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone after the scale: scale 2 with tx 10 inverts to scale 0.5 with tx -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Vec3 Transform::localPosition() const {
    if (isRect_) return static_cast<const RectTransform*>(this)->computedLocalPosition();
    return localPosition_;
}

void Transform::setLocalPosition(Vec3 p) {
    touched();
    if (isRect_) {
        auto* rt = static_cast<RectTransform*>(this);
        // The layout turns x and y into an anchoredPosition; depth has no part in it and is stored
        // directly. localPosition_ stays unused for rects.
        rt->setLocalPositionXY(p.xy());
        rt->z_ = p.z;
        return;
    }
    localPosition_ = p;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

const Affine2& Transform::linear() const {
    if (linearStale_) {
        // Only the turn about z counts in the plane. The translation stays zero here, and
        // localMatrix fills it in on its own copy.
        linear_ = Affine2::trs({}, localRotation_.eulerZ(), {localScale_.x, localScale_.y});
        linearStale_ = false;
    }
    return linear_;
}

Affine2 Transform::localMatrix() const {
    Vec3 p = localPosition();
    Affine2 m = linear();
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

Affine2 Transform::localToWorld() const {
    Affine2 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec3 lp = localPosition();
    // One walk up the chain for both the point and the depth.
    Vec2 w = lp.xy();
    float z = lp.z;
    for (Transform* q = parent(); q; q = q->parent()) {
        Vec3 qp = q->localPosition();
        // Scale and turn come before the parent's shift: a child at x 3 under a parent at 10 with
        // scale 2 ends at 3 * 2 + 10 = 16.
        w = q->linear().applyVector(w) + qp.xy();
        // Depth just adds up; no parent's scale or rotation touches it.
        z += qp.z;
    }
    return {w, z};
}

void Transform::setPosition(Vec3 w) {
    Transform* p = parent();
    if (!p) {
        setLocalPosition(w);
        return;
    }
    // Takes the world point into the parent's space, the reverse of the walk in position(); depth
    // is a plain difference.
    Vec2 l = p->localToWorld().inverse().apply(w.xy());
    setLocalPosition({l, w.z - p->position().z});
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(Quat q) {
    Transform* p = parent();
    // Removes the parent's turn: 90 degrees wanted under a parent at 30 stores 60.
    localRotation_ = p ? p->rotation().inverse() * q : q;
    touched();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotations in between, so a turned child under an uneven
    // scale gets only an approximation.
    for (Transform* p = parent(); p; p = p->parent()) s = Vec3::scale(s, p->localScale_);
    return s;
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    // Both branches add to the world position; the local one first turns the x and y part, while z
    // is added as given.
    if (worldSpace) setPosition(position() + delta);
    else setPosition(position() + Vec3(transformDirection(delta.xy()), delta.z));
}

void Transform::lookAt2D(Vec2 target, float offsetDegrees) {
    Vec2 d = target - position().xy();
    // The angle is a world one, so setRotation takes the parent's turn out of it.
    setRotation(Quat::lookRotation2D(d, offsetDegrees));
}

Vec3 Transform::transformPoint(Vec3 local) const { return {localToWorld().apply(local.xy()), position().z + local.z}; }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return {worldToLocal().apply(world.xy()), world.z - position().z};
}

void Transform::setParent(Transform* p, bool keepWorld) {
    // A null parent is passed on as a null object.
    gameObject()->setParent(p ? p->gameObject() : nullptr, keepWorld);
}

// The hierarchy itself is kept by GameObject. The calls from here down forward to it and turn the
// objects they get back into transforms.
size_t Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::child(size_t i) const {
    GameObject* c = gameObject()->child(i);
    return c ? c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* g = gameObject()->find(path);
    return g ? g->transform() : nullptr;
}

Transform* Transform::root() const { return gameObject()->root()->transform(); }
int Transform::siblingIndex() const { return gameObject()->siblingIndex(); }
void Transform::setSiblingIndex(int i) { gameObject()->setSiblingIndex(i); }
// A null transform counts as no ancestor.
bool Transform::isChildOf(const Transform* t) const { return t && gameObject()->isChildOf(t->gameObject()); }

} // namespace game
