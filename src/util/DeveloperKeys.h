#pragma once
#include "platform/core/EngineSystem.h"

namespace game {

// The match's keyboard shortcuts for trying things out (F1 kills the bosses, F2 the regular
// enemies, F12 reloads the scene). Off unless the launcher is given --dev-keys; none of them
// writes saved data.
class DeveloperKeys : public EngineSystem {
public:
    static bool enabled();
    static void enable(bool on);

    bool on = false;
};

} // namespace game
