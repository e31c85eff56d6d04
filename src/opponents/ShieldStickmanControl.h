#pragma once
#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class Rigidbody2D;

// The breakable shield an armoured enemy carries.
class ShieldStickmanControl : public Component, public CarriedShield {
    GAME_COMPONENT(ShieldStickmanControl)
public:
    int hitsLeft = 3; // set by the game mode when it starts
    Ref<Rigidbody2D> body;
    Ref<GameObject> brokenParent; // where the broken shield moves to

    // Loses `damage`; at zero it drops off the figure and falls.
    void beHit(int damage) override;
    void start() override;
};

} // namespace game
