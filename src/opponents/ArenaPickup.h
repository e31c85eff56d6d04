#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactListener.h"

namespace game {

class Collider2D;
class GameObject;
class StickmanArcherCharacter;

// A pickup in the arena. The player takes it by walking into it or by shooting it; what it does
// then is the kind's own `apply`, and it flies to its slot of the item panel.
class ArenaPickup : public Component, public ContactListener {
    GAME_COMPONENT(ArenaPickup)
public:
    Ref<GameObject> owner;
    // "health", "shield", "superArrow", "freeze" or "rainbow": the panel slot it flies to.
    std::string kind = "shield";
    float lifeTime = 14; // an untaken pickup fades after this
    // Claims the pickup; false when someone took it already.
    bool setOwner(GameObject* who);
    // The effect on the character that took it; false when it could not apply.
    virtual bool apply(StickmanArcherCharacter* taker);
    // The character a contact stands for: the figure around the collider, or the match player
    // for one of the player's arrows.
    static StickmanArcherCharacter* takerOf(Collider2D* coll);
    // Takes the pickup for `taker`: claim, effect, flight to the panel.
    bool take(StickmanArcherCharacter* taker);

    void start() override;
    void onTriggerEnter2D(Collider2D* other) override;

protected:
    virtual bool accepts(Collider2D*) const { return true; }
};

} // namespace game
