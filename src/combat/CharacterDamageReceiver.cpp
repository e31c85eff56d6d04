#include "combat/CharacterDamageReceiver.h"

#include "combat/StickmanArcherCharacter.h"
#include "platform/core/GameObject.h"

namespace game {

void CharacterDamageReceiver::awake() {
    if (!character) character = gameObject()->getComponentInParent<StickmanArcherCharacter>(true);
}

void CharacterDamageReceiver::beHit(float damage, const Collision2D* coll) {
    onDamage.raise(damage, coll);
    if (StickmanArcherCharacter* c = character.get()) c->beHit(damage, coll);
}

} // namespace game
