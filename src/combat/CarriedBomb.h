#pragma once
#include "platform/core/Component.h"
#include "platform/physics/ContactListener.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;

// The bomb a foot soldier carries: an arrow or an exploder sets it off, and so does reaching
// the player.
class CarriedBomb : public Component, public ContactListener {
    GAME_COMPONENT(CarriedBomb)
public:
    Ref<GameObject> bombPicture;

    // Explodes once at the bomb and defuses it: picture hidden, collider off.
    void explode();
    // The match's explosion effect for two seconds, under the canvas `near` is drawn in.
    static void explosionAt(GameObject* near, Vec3 position);
    void onCollisionEnter2D(const Collision2D& c) override;
    void onTriggerEnter2D(Collider2D* other) override;

private:
    bool done_ = false;
};

} // namespace game
