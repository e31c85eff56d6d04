/*
 * Sets off a bomb when an arrow collides with it or an exploder's trigger reaches it, both told by
 * object name. explode() spawns the blast through explosionAt(), then hides the picture and
 * disables the collider; the object itself stays.
 */
#include "combat/CarriedBomb.h"

#include "combat/MatchState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Canvas.h"

namespace game {

void CarriedBomb::explosionAt(GameObject* near, Vec3 position) {
    MatchPlayerSide* side = MatchState::current().playerSide();
    GameObject* fx = side ? side->explosionEffect() : nullptr;
    // Without an effect to copy, the blast is silently skipped.
    if (!fx || !near) return;
    Canvas* canvas = near->getComponentInParent<Canvas>(true);
    GameObject* boom = instantiate(fx, canvas ? canvas->gameObject() : nullptr, false);
    boom->transform()->setPosition(position);
    destroy(boom, 2);
}

void CarriedBomb::explode() {
    if (done_) return;
    // Set first, so a further touch cannot start a second blast.
    done_ = true;
    explosionAt(gameObject(), transform()->position());
    if (GameObject* img = bombPicture.get()) img->setActive(false);
    if (Collider2D* c = gameObject()->getComponent<Collider2D>()) c->setEnabled(false);
}

void CarriedBomb::onCollisionEnter2D(const Collision2D& c) {
    if (c.collider && c.collider->gameObject()->name().find("Arrow") != std::string::npos) explode();
}

void CarriedBomb::onTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject()->name().find("Exploder") != std::string::npos) explode();
}

} // namespace game
