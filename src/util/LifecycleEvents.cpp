/*
 * Lets wired events destroy an object, with null ignored.
 */
#include "util/LifecycleEvents.h"

#include "platform/core/GameObject.h"

namespace game {

void LifecycleEvents::Destroy(GameObject* gameObject) {
    if (gameObject) destroy(gameObject);
}

} // namespace game
