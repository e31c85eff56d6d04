#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

// The way in for an arrow's damage: sits on the figure, and the character listens to it.
class CharacterDamageReceiver : public Component {
    GAME_COMPONENT(CharacterDamageReceiver)
public:
    // coll may be null (a slash, an explosion).
    using DamageEvent = Event<float, const Collision2D*>;
    DamageEvent onBeHit;

    void beHit(float healthDamage, const Collision2D* coll) { onBeHit.raise(healthDamage, coll); }
};

} // namespace game
