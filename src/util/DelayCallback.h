#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/time/Routine.h"

namespace game {

// Raises onTimeFinished `time` real seconds after it is first activated, then removes itself.
class DelayCallback : public Component {
    GAME_COMPONENT(DelayCallback)
public:
    float time = 1;
    Event<> onTimeFinished;

    void start() override;

private:
    Routine waitAndRaise();
};

} // namespace game
