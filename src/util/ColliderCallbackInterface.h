#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/events/Event.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactListener.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

// Contact filters shared by the callback components below. Every physics contact report the
// game turns into an event passes through this file, so a change in how the engine delivers
// contacts is made here only.
class ColliderCallbackInterface : public Component, public ContactListener {
public:
    std::vector<std::string> ignoreTags;
    std::vector<std::string> acceptTags;
    std::vector<Ref<Transform>> ignoreTransforms;
    std::vector<Ref<Transform>> acceptTransforms;
    // Also match the other collider's ancestors (a limb reports its whole figure).
    bool affectToParent = false;
};

class ContactFilter {
public:
    // Whether a contact with `collider` passes the component's ignore and accept lists.
    // Ignore lists, when any is set, decide alone.
    static bool isInvokable(const ColliderCallbackInterface* callbackComponent, const Collider2D* collider);
};

// Collision reports as events of (the callback's own object, the collision).
class CollisionCallback2D : public ColliderCallbackInterface {
    GAME_COMPONENT(CollisionCallback2D)
public:
    Event<GameObject*, const Collision2D&> onCollisionEnter;
    Event<GameObject*, const Collision2D&> onCollisionStay;
    Event<GameObject*, const Collision2D&> onCollisionExit;

    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionStay2D(const Collision2D& c) override;
    void onCollisionExit2D(const Collision2D& c) override;
};

class CollisionEnterExitCallback2D : public ColliderCallbackInterface {
    GAME_COMPONENT(CollisionEnterExitCallback2D)
public:
    Event<GameObject*, const Collision2D&> onCollisionEnter;
    Event<GameObject*, const Collision2D&> onCollisionExit;

    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionExit2D(const Collision2D& c) override;
};

// Trigger reports as events of (the callback's own object, the other collider).
class TriggerCallback2D : public ColliderCallbackInterface {
    GAME_COMPONENT(TriggerCallback2D)
public:
    Event<GameObject*, Collider2D*> onTriggerEnter;
    Event<GameObject*, Collider2D*> onTriggerStay;
    Event<GameObject*, Collider2D*> onTriggerExit;

    void onTriggerEnter2D(Collider2D* other) override;
    void onTriggerStay2D(Collider2D* other) override;
    void onTriggerExit2D(Collider2D* other) override;
};

class TriggerEnterExitCallback2D : public ColliderCallbackInterface {
    GAME_COMPONENT(TriggerEnterExitCallback2D)
public:
    Event<GameObject*, Collider2D*> onTriggerEnter;
    Event<GameObject*, Collider2D*> onTriggerExit;

    void onTriggerEnter2D(Collider2D* other) override;
    void onTriggerExit2D(Collider2D* other) override;
};

} // namespace game
