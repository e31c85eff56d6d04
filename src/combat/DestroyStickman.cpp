/*
 * Schedules destruction of its own game object, with a delay of 3.
 */
#include "combat/DestroyStickman.h"

#include "platform/core/GameObject.h"

namespace game {

void DestroyStickman::Destroythis() { destroy(gameObject(), 3); }

} // namespace game
