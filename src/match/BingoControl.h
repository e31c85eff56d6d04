#pragma once
#include "platform/core/Component.h"

namespace game {

// A self-removing effect object.
class BingoControl : public Component {
    GAME_COMPONENT(BingoControl)
public:
    void start() override;

private:
    Routine life();
};

} // namespace game
