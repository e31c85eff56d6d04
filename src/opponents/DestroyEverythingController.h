#pragma once
#include "platform/core/Component.h"
#include "platform/physics/ContactListener.h"

namespace game {

class Collider2D;

// A kill zone at the arena's edges: whatever enters or hits it goes, except a shield.
class DestroyEverythingController : public Component, public ContactListener {
    GAME_COMPONENT(DestroyEverythingController)
public:
    static bool spares(const GameObject* go);
    void onTriggerEnter2D(Collider2D* other) override;
    void onCollisionEnter2D(const Collision2D& c) override;

private:
    void take(Collider2D* other);
};

} // namespace game
