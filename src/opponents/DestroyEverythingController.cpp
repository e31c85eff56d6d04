/*
 * Destroys the object behind a trigger or solid contact; both callbacks go through take, which
 * applies the exemption in spares.
 */
#include "opponents/DestroyEverythingController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace game {

// A null object counts as spared, so take leaves it alone.
bool DestroyEverythingController::spares(const GameObject* go) { return !go || go->name() == "Shield"; }

void DestroyEverythingController::take(Collider2D* other) {
    if (!other || spares(other->gameObject())) return;
    destroy(other->gameObject());
}

void DestroyEverythingController::onTriggerEnter2D(Collider2D* other) { take(other); }

void DestroyEverythingController::onCollisionEnter2D(const Collision2D& c) { take(c.collider); }

} // namespace game
