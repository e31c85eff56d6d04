#include "opponents/ShieldStickmanControl.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void ShieldStickmanControl::beHit(int damage) {
    if (Health <= 0) return;
    Health -= damage;
    if (Health > 0) return;
    gameObject()->setParent(Parent.get(), true);
    if (Rigidbody2D* rb = rig2D.get()) {
        rb->setBodyType(RigidbodyType2D::Dynamic);
        rb->setSimulated(true);
    }
}

} // namespace game
