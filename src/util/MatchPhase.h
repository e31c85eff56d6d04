#pragma once
#include "platform/core/EngineSystem.h"

namespace game {

// Whether a match is being played (the menu is closed). Kept this low because screen
// animations that only play under the menu read it. It lives as long as the engine, across the
// scene reloads that go straight into the next match.
class MatchPhase : public EngineSystem {
public:
    // The running engine's phase (made on first use).
    static MatchPhase& current();

    bool playing = false;
};

} // namespace game
