/*
 * Looks up the phase in whichever engine is current at the call.
 */
#include "util/MatchPhase.h"

#include "platform/core/Engine.h"

namespace game {

MatchPhase& MatchPhase::current() { return Engine::current().system<MatchPhase>(); }

} // namespace game
