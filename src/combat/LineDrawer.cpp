#include "combat/LineDrawer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "util/UniversalFunc.h"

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
    if (released) c->setPosition((a->position() + b->position()) * 0.5f);
    draw(line1.get(), a, c);
    draw(line2.get(), b, c);
}

void LineDrawer::draw(RectTransform* line, Transform* from, Transform* to) {
    if (!line) return;
    Vec2 p = transform()->inverseTransformPoint(from->position()).xy();
    Vec2 q = transform()->inverseTransformPoint(to->position()).xy();
    Vec2 d = q - p;
    line->setLocalPositionXY(p);
    line->setLocalEulerZ(UniversalFunc::vector2ToAngle(d));
    line->setSize({d.length(), line->rect().height});
}

} // namespace game
