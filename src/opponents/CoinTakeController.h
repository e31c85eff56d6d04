#pragma once
#include "platform/core/Component.h"

namespace game {

// The coin a fallen enemy drops: pops up, waits, flies to the coin counter and pays on arrival.
class CoinTakeController : public Component {
    GAME_COMPONENT(CoinTakeController)
public:
    int cost = 10;

    Routine Corobay();
    void start() override;
};

} // namespace game
