#pragma once
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// The moment the game sees a new calendar day (the daily bonus's day check on the first menu of
// the day). The daily features listen and reset: missions, the free spin ticket, the gift box.
class DayChange : public EngineSystem {
public:
    static DayChange& get() { return Engine::current().system<DayChange>(); }
    Event<> newDay;
};

} // namespace game
