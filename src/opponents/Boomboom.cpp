/*
 * Sets off a one-time explosion when something named like an arrow collides with this object or
 * something named like an exploder enters its trigger. Both callbacks end in Boom, which spawns a
 * short-lived effect, hides the image and switches off the collider.
 */
#include "opponents/Boomboom.h"

#include "match/PlayingSceneController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Canvas.h"

namespace game {

void Boomboom::Boom() {
    if (done_) return;
    // Set before anything else, so further contacts cannot spawn a second effect.
    done_ = true;
    if (PlayingSceneController* psc = PlayingSceneController::instance.get())
        if (GameObject* fx = psc->ParticleBoom.get()) {
            // The effect hangs under the canvas, not under this object.
            Canvas* canvas = gameObject()->getComponentInParent<Canvas>(true);
            GameObject* boom = instantiate(fx, canvas ? canvas->gameObject() : nullptr, false);
            boom->transform()->setPosition(transform()->position());
            destroy(boom, 2);
        }
    if (GameObject* img = ImageBoom.get()) img->setActive(false);
    if (Collider2D* c = gameObject()->getComponent<Collider2D>()) c->setEnabled(false);
}

void Boomboom::onCollisionEnter2D(const Collision2D& c) {
    if (c.collider && c.collider->gameObject()->name().find("Arrow") != std::string::npos) Boom();
}

void Boomboom::onTriggerEnter2D(Collider2D* other) {
    if (other && other->gameObject()->name().find("Exploder") != std::string::npos) Boom();
}

} // namespace game
