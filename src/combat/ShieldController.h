#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace game {

class StickmanArcherCharacter;

// The temporary shield bubble around a character; its collider is on the same object.
class ShieldController : public Component {
    GAME_COMPONENT(ShieldController)
public:
    Ref<StickmanArcherCharacter> archer;
    float duration = 5;

    void start() override;
    // Fades the bubble out `delay` seconds from now.
    Routine animHide(float delay);

private:
    Routine destroyLater(float delay);
};

} // namespace game
