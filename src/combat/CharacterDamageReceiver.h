#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

class StickmanArcherCharacter;

// The way in for an arrow's damage: sits on the character and hands hits to it.
class CharacterDamageReceiver : public Component {
    GAME_COMPONENT(CharacterDamageReceiver)
public:
    using DamageEvent = Event<float, const Collision2D*>;
    Ref<StickmanArcherCharacter> character;
    DamageEvent onDamage;

    void awake() override;
    // coll may be null (a slash, an explosion).
    void beHit(float damage, const Collision2D* coll);
};

} // namespace game
