#pragma once
#include "platform/core/Component.h"

namespace game {

// Removes a dead figure's body a while after it fell.
class DeadBodyRemover : public Component {
    GAME_COMPONENT(DeadBodyRemover)
public:
    void removeBody();
};

} // namespace game
