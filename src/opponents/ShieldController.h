#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class StickmanArcherCharacter;

// The temporary shield bubble around a character; its collider is on the same object.
class ShieldController : public Component {
    GAME_COMPONENT(ShieldController)
public:
    Ref<StickmanArcherCharacter> archer;
    float duration = 5;
};

} // namespace game
