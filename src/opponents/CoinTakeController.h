#pragma once
#include "combat/CoinDrop.h"

namespace game {

// The coin a fallen enemy drops: pops up, waits, flies to the coin counter and pays on arrival.
class CoinTakeController : public CoinDrop {
    GAME_COMPONENT(CoinTakeController)
public:
    Routine Corobay();
    void start() override;
};

} // namespace game
