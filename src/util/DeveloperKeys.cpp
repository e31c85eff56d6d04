/*
 * Reads and sets one switch per engine; enabled() answers false without a current engine.
 */
#include "util/DeveloperKeys.h"

#include "platform/core/Engine.h"

namespace game {

bool DeveloperKeys::enabled() {
    Engine* e = Engine::currentOrNull();
    return e && e->system<DeveloperKeys>().on;
}

void DeveloperKeys::enable(bool on) { Engine::current().system<DeveloperKeys>().on = on; }

} // namespace game
