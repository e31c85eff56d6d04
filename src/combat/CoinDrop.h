#pragma once
#include "platform/core/Component.h"

namespace game {

// The coin a fallen enemy drops, as the fight sets its worth; the pickup that flies it to the
// wallet is built on it one floor up.
class CoinDrop : public Component {
public:
    int coins = 10;
};

} // namespace game
