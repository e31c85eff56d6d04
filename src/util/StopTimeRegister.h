#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// While any register is switched on, UpdateTimeScale stops game time (an open panel pauses
// the match).
class StopTimeRegister : public Component {
    GAME_COMPONENT(StopTimeRegister)
public:
    // The registers switched on, in this engine.
    static std::vector<StopTimeRegister*>& switchedOn();

    static void UpdateTimeScale();

    void onEnable() override;
    void onDisable() override;
};

// Raised when a register switches on; the menu slides its backdrop away. Engine-owned, so the
// menu of whichever scene is up listens.
class StopTimeSignal : public EngineSystem {
public:
    static StopTimeSignal& current();
    Event<> panelOpened;
};

} // namespace game
