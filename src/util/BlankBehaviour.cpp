/*
 * Destroys the object an event passes in; null is ignored.
 */
#include "util/BlankBehaviour.h"

#include "platform/core/GameObject.h"

namespace game {

void BlankBehaviour::Destroy(GameObject* gameObject) {
    if (gameObject) destroy(gameObject);
}

} // namespace game
