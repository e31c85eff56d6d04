#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class StickmanArcherCharacter;

// The computer archer beside a figure. So far: whom it fights and which kind of enemy it is.
class ComputerControl : public Component {
    GAME_COMPONENT(ComputerControl)
public:
    int heavy = 0;
    Ref<StickmanArcherCharacter> rival;
};

} // namespace game
