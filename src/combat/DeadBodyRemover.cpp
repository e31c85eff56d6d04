/*
 * Schedules destruction of its own game object, with a delay of 3.
 */
#include "combat/DeadBodyRemover.h"

#include "platform/core/GameObject.h"

namespace game {

void DeadBodyRemover::removeBody() { destroy(gameObject(), 3); }

} // namespace game
