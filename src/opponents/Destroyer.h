#pragma once
#include "platform/core/Component.h"

namespace game {

// Removes its object when a scene event asks.
class Destroyer : public Component {
    GAME_COMPONENT(Destroyer)
public:
    void destroy();
};

} // namespace game
