#include "platform/physics/PhysicsComponent.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

PhysicsComponent::~PhysicsComponent() {
    if (world_) world_->forget(this);
}

PhysicsWorld* PhysicsComponent::world() const {
    if (!world_)
        if (Engine* e = Engine::currentOrNull()) world_ = &e->system<PhysicsWorld>();
    return world_;
}

void PhysicsComponent::requestReconcile() {
    // Template objects and not-yet-woken components stay out of the world.
    if (!awoken() && !destroyed_) return;
    PhysicsWorld* w = world();
    if (!w) return;
    w->markDirty(this);
    w->flushDirty(); // does nothing inside contact reports: they flush when done
}

void PhysicsComponent::awake() {
    awoke();
    // A body must exist before its colliders and joints attach; those reconcile in onEnable.
    if (kind_ == Kind::Body) requestReconcile();
}

void PhysicsComponent::onEnable() {
    active_ = true;
    activeChanged(true);
    requestReconcile();
}

void PhysicsComponent::onDisable() {
    active_ = false;
    activeChanged(false);
    requestReconcile();
}

void PhysicsComponent::onDestroy() {
    destroyed_ = true;
    requestReconcile();
}

} // namespace game
