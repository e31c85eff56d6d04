/*
 * Scores each collision from sharpness, masses and speed, and above a threshold spawns a
 * short-lived blood splash at the first contact point. The splash goes under the enclosing canvas
 * when there is one, and its particles are turned to a direction between the reversed velocity and
 * the reversed contact normal.
 */
#include "combat/LimbImpactBlood.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "util/ColliderSharpness.h"
#include "util/Helpers.h"

namespace game {

float LimbImpactBlood::impact(float s, float m1, float m2, float relativeSpeed) {
    // The mass factor is 1 for equal masses and stays below 2: 4 against 1 gives 2 - 0.25 = 1.75,
    // while 1 against 4 gives 0.25.
    return s * (m1 > m2 ? 2.f - m2 / m1 : m1 / m2) * relativeSpeed;
}

void LimbImpactBlood::awake() {
    if (!blood) blood = Resources::load("Blood");
}

void LimbImpactBlood::onCollisionEnter2D(const Collision2D& c) {
    if (!c.collider) return;
    const ColliderSharpness* sharp = c.collider->gameObject()->getComponent<ColliderSharpness>();
    // A collider without a sharpness counts as 1, as does a missing body's mass below.
    float s = sharp ? sharp->sharpness : 1.f;
    Rigidbody2D* b1 = c.collider->attachedRigidbody();
    Rigidbody2D* b2 = c.contactCount > 0 && c.contacts[0].collider ? c.contacts[0].collider->attachedRigidbody() : nullptr;
    float m1 = b1 ? b1->mass() : 1.f, m2 = b2 ? b2->mass() : 1.f;
    if (impact(s, m1, m2, c.relativeVelocity.length()) < minimumDamage) return;
    GameObject* tpl = blood.get();
    if (!tpl || c.contactCount == 0) return;
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>(true);
    GameObject* splash = instantiate(tpl, canvas ? canvas->gameObject() : nullptr, false);
    splash->transform()->setPosition({c.contacts[0].point, 0});
    splash->transform()->setRotation(Quat::identity());
    destroy(splash, 1.5f);
    // The mean of the two directions, taken on the circle: 350 and 10 degrees give 0, not 180.
    float a = Helpers::vector2ToAngle((-c.relativeVelocity).normalized() + (-c.contacts[0].normal).normalized());
    if (ParticleSystem* ps = splash->getComponentInChildren<ParticleSystem>(true)) ps->transform()->setLocalEulerZ(a);
}

} // namespace game
