/*
 * Throws a rig piece off its figure when start() runs. With a replacement set, a copy flies from
 * the piece's centre and the piece is destroyed; otherwise the piece itself flies, provided it has
 * a rigid body. Either one moves under the enclosing canvas and is destroyed after lifeTime.
 */
#include "combat/BreakawayPiece.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"

namespace game {

namespace {
void release(Rigidbody2D* rb, Vec2 impulse, bool relative) {
    // The body is freed and made dynamic before the push, since a static or frozen one would not
    // move.
    rb->setConstraints(ConstraintsNone);
    rb->setSimulated(true);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    if (relative)
        rb->addRelativeForce(impulse, ForceMode2D::Impulse);
    else
        rb->addForce(impulse, ForceMode2D::Impulse);
}
} // namespace

Vec2 BreakawayPiece::throwImpulse() {
    // One t drives both axes, so the impulse lies on the line between the two limits: by default t
    // = 0.5 gives (0, 225).
    float t = Engine::current().random().range(0.f, 1.f);
    float y = breakForceMin.y + (breakForceMax.y - breakForceMin.y) * t;
    float x = breakForceMin.x + (breakForceMax.x - breakForceMin.x) * t;
    if (transform()->lossyScale().x < 0) x = -x;
    return {x, y};
}

void BreakawayPiece::start() {
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>(true);
    GameObject* parent = canvas ? canvas->gameObject() : nullptr;
    if (GameObject* tpl = replacement.get()) {
        GameObject* copy = instantiate(tpl, parent, false);
        copy->transform()->setRotation(transform()->rotation());
        Vec3 centre = transform()->position();
        if (RectTransform* rt = gameObject()->rectTransform()) centre = rt->transformPoint({rt->rect().center(), 0});
        copy->transform()->setPosition(centre);
        if (Rigidbody2D* rb = copy->getComponent<Rigidbody2D>()) release(rb, throwImpulse(), false);
        destroy(copy, lifeTime);
        destroy(gameObject());
        return;
    }
    if (Rigidbody2D* rb = gameObject()->getComponent<Rigidbody2D>()) {
        gameObject()->setParent(parent, true);
        release(rb, throwImpulse(), true);
        destroy(gameObject(), lifeTime);
        onBreakOut.raise();
    }
}

} // namespace game
