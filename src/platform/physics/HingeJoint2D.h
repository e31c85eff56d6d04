#pragma once
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/PhysicsComponent.h"
#include "platform/physics/PhysicsTypes.h"

class b2RevoluteJoint;

namespace game {

class PhysicsWorld;
class Rigidbody2D;

// Pins this object's Rigidbody2D to another body (or to the world) at an anchor.
// jointAngle is the connected body's rotation minus this body's, relative to the pose when
// the joint was made; limits and motor work on that angle. Infinity or the largest float mean
// "unlimited" for motor torque, motor speed, break force and break torque.
class HingeJoint2D : public PhysicsComponent {
    GAME_COMPONENT(HingeJoint2D)
public:
    HingeJoint2D() : PhysicsComponent(Kind::Joint) {}
    HingeJoint2D(const HingeJoint2D& o);
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return s_.connectedBody.get(); }
    void setConnectedBody(Rigidbody2D* rb);
    // Local to this object (canvas units).
    Vec2 anchor() const { return s_.anchor; }
    void setAnchor(Vec2 a);
    // Local to the connected body's object, or a world point without one. With automatic
    // configuration it is worked out from the anchor when the joint is made.
    Vec2 connectedAnchor() const { return s_.connectedAnchor; }
    void setConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return s_.autoConfigure; }
    void setAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return s_.enableCollision; }
    void setEnableCollision(bool on);

    bool useLimits() const { return s_.useLimits; }
    void setUseLimits(bool on);
    JointAngleLimits2D limits() const { return s_.limits; }
    void setLimits(JointAngleLimits2D l);
    bool useMotor() const { return s_.useMotor; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return s_.motor; }
    void setMotor(JointMotor2D m);
    float breakForce() const { return s_.breakForce; }
    void setBreakForce(float f);
    float breakTorque() const { return s_.breakTorque; }
    void setBreakTorque(float t);

    float jointAngle() const; // degrees
    float jointSpeed() const; // degrees per second
    float referenceAngle() const; // degrees
    Vec2 reactionForce() const; // last step, mass * units / s^2
    float reactionTorque() const;
    bool broken() const { return broken_; }
    Rigidbody2D* attachedRigidbody() const;
    b2RevoluteJoint* joint() const { return joint_; }

    // Raised after the step in which the joint broke; the component is then destroyed.
    Event<HingeJoint2D*> onJointBreak;

private:
    friend class PhysicsWorld;
    struct Settings {
        Ref<Rigidbody2D> connectedBody;
        Vec2 anchor, connectedAnchor;
        bool autoConfigure = true;
        bool enableCollision = false;
        bool useLimits = false;
        JointAngleLimits2D limits;
        bool useMotor = false;
        JointMotor2D motor;
        float breakForce = INFINITY;
        float breakTorque = INFINITY;
    };
    void reconcile() override;
    void activeChanged(bool active) override;
    void destroyJoint();
    void applyLimits();
    void applyMotor();
    void rebuild();

    Settings s_;
    b2RevoluteJoint* joint_ = nullptr;
    bool structDirty_ = true;
    bool broken_ = false;
    bool warnedNoBody_ = false;
};

} // namespace game
