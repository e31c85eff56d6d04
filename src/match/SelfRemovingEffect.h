#pragma once
#include "platform/core/Component.h"

namespace game {

// A self-removing effect object.
class SelfRemovingEffect : public Component {
    GAME_COMPONENT(SelfRemovingEffect)
public:
    void start() override;

private:
    Routine life();
};

} // namespace game
