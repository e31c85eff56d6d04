#pragma once
#include "combat/CoinDrop.h"

namespace game {

// The coin a fallen enemy drops: pops up, waits, flies to the coin counter and pays on arrival.
class DroppedCoin : public CoinDrop {
    GAME_COMPONENT(DroppedCoin)
public:
    Routine flyToCounter();
    void start() override;
};

} // namespace game
