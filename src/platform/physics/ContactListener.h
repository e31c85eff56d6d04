#pragma once
#include "platform/physics/PhysicsTypes.h"

namespace game {

class Component;
class GameObject;
class PhysicsWorld;

// Contact reports for a component: derive from this next to Component and override what you
// need. Reports come after each physics step to the listeners on the collider's object and,
// if that is another one, on its Rigidbody2D's object; only enabled components on active
// objects hear them.
//
//     class Arrow : public Component, public ContactListener {
//         void onCollisionEnter2D(const Collision2D& c) override;
//     };
class ContactListener {
public:
    ContactListener();
    ContactListener(const ContactListener&);
    ContactListener& operator=(const ContactListener&) { return *this; }
    virtual ~ContactListener();

    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D*) {}
    virtual void onTriggerStay2D(Collider2D*) {}
    virtual void onTriggerExit2D(Collider2D*) {}

private:
    friend class PhysicsWorld;
    // Set by the world: listeners join their engine's world when made, and their object's
    // list once the world sees which component they are.
    PhysicsWorld* world_ = nullptr;
    Component* component_ = nullptr;
    const GameObject* owner_ = nullptr;
};

} // namespace game
