#include "combat/LineDrawer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "util/Helpers.h"

namespace game {

void LineDrawer::awake() {
    if (!line1)
        if (GameObject* c = gameObject()->child(0)) line1 = c->rectTransform();
    if (!line2)
        if (GameObject* c = gameObject()->child(1)) line2 = c->rectTransform();
}

// After the animation has posed the bow and the hand for this frame.
void LineDrawer::lateUpdate() {
    Transform *a = point1.get(), *b = point2.get(), *c = center.get();
    if (!a || !b || !c) return;
    if (released) {
        if (a->parent() == c->parent() && b->parent() == c->parent())
            c->setLocalPosition((a->localPosition() + b->localPosition()) * 0.5f);
        else
            c->setPosition((a->position() + b->position()) * 0.5f);
    }
    Affine2 fromParent = transform()->localMatrix().inverse();
    Vec2 pc = localOf(c, fromParent);
    draw(line1.get(), localOf(a, fromParent), pc);
    draw(line2.get(), localOf(b, fromParent), pc);
}

// The tips and the pull point are normally the drawer's siblings on the bow: then the shared
// parent's space is enough and nothing walks up to the root.
Vec2 LineDrawer::localOf(const Transform* t, const Affine2& fromParent) const {
    if (t->parent() == transform()->parent()) return fromParent.apply(t->localPosition().xy());
    return transform()->inverseTransformPoint(t->position()).xy();
}

void LineDrawer::draw(RectTransform* line, Vec2 p, Vec2 q) {
    if (!line) return;
    Vec2 d = q - p;
    line->setLocalPositionXY(p);
    line->setLocalEulerZ(Helpers::vector2ToAngle(d));
    line->setSize({d.length(), line->rect().height});
}

} // namespace game
