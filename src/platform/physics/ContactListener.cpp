#include "platform/physics/ContactListener.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

ContactListener::ContactListener() {
    if (Engine* e = Engine::currentOrNull()) e->system<PhysicsWorld>().addListener(this);
}

// A copy (instantiate) is a listener of its own, not a second entry of the original.
ContactListener::ContactListener(const ContactListener&) : ContactListener() {}

ContactListener::~ContactListener() {
    if (world_) world_->removeListener(this);
}

} // namespace game
