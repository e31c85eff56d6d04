/*
 * Removes its own object on request.
 */
#include "opponents/Destroyer.h"

#include "platform/core/GameObject.h"

namespace game {

// The qualifier is required: a plain destroy would find this method, which takes no argument.
void Destroyer::destroy() { game::destroy(gameObject()); }

} // namespace game
