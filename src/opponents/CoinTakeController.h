#pragma once
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace game {

// The coin a killed enemy drops: pops up, waits, flies off to the counter and pays.
class CoinTakeController : public Component {
    GAME_COMPONENT(CoinTakeController)
public:
    int cost = 10;

    void start() override;
    Routine Corobay();
};

} // namespace game
