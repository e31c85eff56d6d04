#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class StickmanArcherCharacter;

// The computer archer beside a figure. So far: whom it fights and which kind of enemy it is.
class AutomaticStickmanControl : public Component {
    GAME_COMPONENT(AutomaticStickmanControl)
public:
    int ID = 0;
    Ref<StickmanArcherCharacter> rival;
};

} // namespace game
