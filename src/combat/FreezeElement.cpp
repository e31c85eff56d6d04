/*
 * Freezes the character above this object at start, then a routine waits out the time and ends the
 * effect. Ending it unfreezes the character, and a flag lets that happen just once.
 */
#include "combat/FreezeElement.h"

#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/RectTransform.h"

namespace game {

void FreezeElement::start() {
    archer = gameObject()->getComponentInParent<StickmanArcherCharacter>(true);
    StickmanArcherCharacter* c = archer.get();
    if (!c) return;
    c->setFreeze(true);
    if (StickmanArcherController* a = c->archer.get())
        if (a->transform()->localScale().x < 0) {
            // For an archer mirrored by a negative x scale the effect's offset is mirrored too: an
            // x of 12 becomes -12.
            Vec3 p = transform()->localPosition();
            transform()->setLocalPosition({-p.x, p.y, p.z});
        }
    startRoutine(endLater());
}

Routine FreezeElement::endLater() {
    co_await WaitForSeconds(lasting);
    destroy();
}

void FreezeElement::destroy() {
    if (destroyed) return;
    destroyed = true;
    if (StickmanArcherCharacter* c = archer.get()) c->setFreeze(false);
    game::destroy(gameObject());
}

} // namespace game
