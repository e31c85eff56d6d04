#pragma once
#include <string>
#include <vector>

#include "opponents/ArenaPickup.h"

namespace game {

// The heart pickup: heals whoever takes it by their whole maximum health.
class HealthPickup : public ArenaPickup {
    GAME_COMPONENT(HealthPickup)
public:
    std::vector<std::string> affectTags; // empty: any collider may take it
    HealthPickup() { kind = "health"; }
    // A contact from a character: claim it (removing it the first time) and heal.
    bool onHealthItemCollide(StickmanArcherCharacter* health, Collider2D* coll);
    bool apply(StickmanArcherCharacter* taker) override;

protected:
    bool accepts(Collider2D* coll) const override;
};

} // namespace game
