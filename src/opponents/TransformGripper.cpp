/*
 * Copies this object's position onto the held transform each frame; an empty reference is skipped.
 */
#include "opponents/TransformGripper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void TransformGripper::lateUpdate() {
    if (Transform* t = heldTransform.get()) t->setPosition(transform()->position());
}

} // namespace game
