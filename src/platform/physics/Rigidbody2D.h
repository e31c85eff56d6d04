#pragma once
#include <vector>

#include "platform/physics/BodyLink.h"
#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace game {

class PhysicsWorld;
class Collider2D;
class HingeJoint2D;

// A body for the colliders on its object and below. Static and kinematic bodies follow their
// transform; dynamic bodies move the transform after every step. Velocities are canvas units
// per second, angles degrees, mass kilograms; forces are mass * units / s^2 and torques
// mass * units^2 / s^2.
class Rigidbody2D : public PhysicsComponent {
    GAME_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() : PhysicsComponent(Kind::Body) {}
    Rigidbody2D(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return s_.type; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return s_.type == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // Off: the body and everything attached to it leave the simulation (no contacts, no queries).
    bool simulated() const { return s_.simulated; }
    void setSimulated(bool on);

    float gravityScale() const { return s_.gravityScale; }
    void setGravityScale(float g);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void setAngularVelocity(float degPerSecond);
    float drag() const { return s_.drag; }
    void setDrag(float d);
    float angularDrag() const { return s_.angularDrag; }
    void setAngularDrag(float d);

    // With useAutoMass off (the default) the body weighs `mass` whatever its colliders' areas;
    // with it on, the colliders' densities (kg per square metre) decide.
    float mass() const;
    void setMass(float m);
    bool useAutoMass() const { return s_.useAutoMass; }
    void setUseAutoMass(bool on);
    float inertia() const; // mass * units^2
    Vec2 worldCenterOfMass() const;

    RigidbodyConstraints2D constraints() const { return s_.constraints; }
    void setConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return s_.constraints & FreezeRotation; }
    void setFreezeRotation(bool on);

    CollisionDetectionMode2D collisionDetectionMode() const { return s_.detection; }
    void setCollisionDetectionMode(CollisionDetectionMode2D m);
    RigidbodySleepMode2D sleepMode() const { return s_.sleepMode; }
    void setSleepMode(RigidbodySleepMode2D m);
    bool isSleeping() const;
    bool isAwake() const { return !isSleeping(); }
    void sleep();
    void wakeUp();

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 getPointVelocity(Vec2 worldPoint) const;

    // The body's own pose (world units, degrees), which may lead the transform inside a step.
    Vec2 position() const;
    float rotation() const;
    // Puts the body (and its transform) there at once.
    void movePosition(Vec2 worldPosition);
    void moveRotation(float degrees);

    const std::vector<Collider2D*>& attachedColliders() const { return attached_; }
    b2Body* body() const { return link_.body; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        bool simulated = true;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0.05f;
        float mass = 1;
        bool useAutoMass = false;
        RigidbodyConstraints2D constraints = ConstraintsNone;
        CollisionDetectionMode2D detection = CollisionDetectionMode2D::Discrete;
        RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
        Vec2 velocity;
        float angularVelocity = 0;
    };
    void reconcile() override;
    void createBody();
    void destroyBody();
    void applySettings();
    void updateMass();
    void recordFrozen();
    void applyPending();

    Settings s_;
    physics::BodyLink link_;
    std::vector<Collider2D*> attached_;
    Vec2 frozen_;          // position held by the frozen axes
    Vec2 pendingImpulse_;  // asked for before the body was in the world (units)
    float pendingAngularImpulse_ = 0;
    bool pushQueued_ = false;

};

} // namespace game
