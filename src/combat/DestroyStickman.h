#pragma once
#include "platform/core/Component.h"

namespace game {

// Removes a dead figure's body a while after it fell.
class DestroyStickman : public Component {
    GAME_COMPONENT(DestroyStickman)
public:
    void Destroythis();
};

} // namespace game
