/*
 * Sizes box, capsule and circle colliders to a layout rect. On awake each fitter has attach find
 * its rect and find or add its collider, then fits once. Later changes of the rect's dimensions
 * call fit again, which reuses the stored references.
 */
#include "util/BoxColliderFitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

namespace {

// Takes the object's rect and its collider of type C (adding one); false without a rect.
template <typename C> bool attach(Component* self, Ref<C>& collider, Ref<RectTransform>& rect) {
    rect = self->Component::rectTransform();
    if (!rect) {
        Log::warning("{} on {} needs a layout rect", self->typeName(), self->name());
        return false;
    }
    C* c = self->getComponent<C>();
    collider = c ? c : self->gameObject()->addComponent<C>();
    return true;
}

} // namespace

void BoxColliderFitter::awake() {
    if (attach(this, boxCollider, rectTransform)) fit();
}

void BoxColliderFitter::fit() {
    // Does nothing while either reference is empty, as when attach found no rect or has not run
    // yet.
    if (!boxCollider || !rectTransform) return;
    Rect r = rectTransform->rect();
    boxCollider->setOffset(r.center());
    boxCollider->setSize(r.size());
}

void CapsuleColliderFitter::awake() {
    if (attach(this, capsuleCollider, rectTransform)) fit();
}

void CapsuleColliderFitter::fit() {
    if (!capsuleCollider || !rectTransform) return;
    Rect r = rectTransform->rect();
    capsuleCollider->setOffset(r.center());
    capsuleCollider->setSize(r.size());
    // The comparison is strict, so a 40 by 40 rect counts as vertical, while 60 by 40 lies
    // horizontally.
    capsuleCollider->setDirection(r.width > r.height ? CapsuleDirection2D::Horizontal
                                                     : CapsuleDirection2D::Vertical);
}

void CircleColliderFitter::awake() {
    if (attach(this, boxCollider, rectTransform)) fit();
}

void CircleColliderFitter::fit() {
    if (!boxCollider || !rectTransform) return;
    Rect r = rectTransform->rect();
    boxCollider->setOffset(r.center());
    // Half the shorter side: a 60 by 40 rect gives a radius of 20.
    boxCollider->setRadius(std::min(r.width, r.height) * 0.5f);
}

} // namespace game
