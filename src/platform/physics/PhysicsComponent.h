#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace game {

class PhysicsWorld;

// The wiring a body, a collider and a joint share: the world they live in, and a lifecycle
// turned into one reconcile that the world runs when Box2D may be changed (at once, or after
// the contact reports when asked from inside one).
class PhysicsComponent : public Component {
public:
    PhysicsComponent(const PhysicsComponent& o) : Component(o), kind_(o.kind_) {}
    ~PhysicsComponent() override;

    // Final so that no subclass can skip the world's bookkeeping; the hooks below extend it.
    void awake() final;
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

protected:
    // Also the order the world reconciles in: colliders need their body, joints both bodies.
    enum class Kind : uint8_t { Body, Collider, Joint };
    explicit PhysicsComponent(Kind k) : kind_(k) {}

    PhysicsWorld* world() const;
    void requestReconcile();
    // Makes Box2D match this component's state; only the world calls it.
    virtual void reconcile() = 0;
    virtual void awoke() {}
    virtual void activeChanged(bool /*active*/) {}

    bool active() const { return active_; }
    bool beingDestroyed() const { return destroyed_; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    mutable PhysicsWorld* world_ = nullptr;
    Kind kind_;
    bool active_ = false;
    bool destroyed_ = false;
    bool dirty_ = false;
};

} // namespace game
