#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace game {

class StickmanArcherCharacter;

// The ice (or roots, or stun) placed on an enemy: holds it frozen for 2 s, then goes.
class FreezeElement : public Component {
    GAME_COMPONENT(FreezeElement)
public:
    static constexpr float lasting = 2;
    Ref<StickmanArcherCharacter> archer;
    bool destroyed = false;

    // Unfreezes the character, once, and removes the effect.
    void destroy();

    void start() override;

private:
    Routine endLater();
};

} // namespace game
