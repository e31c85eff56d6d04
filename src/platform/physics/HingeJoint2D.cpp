/*
 * Keeps one Box2D revolute joint in line with a component's settings. Setters that change how the
 * joint is built go through rebuild, which sets structDirty_ and asks for a reconcile; limits and
 * motor are written straight to a live joint. The world runs reconcile, which drops the joint,
 * waits for bodies, refreshes limits and motor, or builds a new joint from the current transforms.
 * While joint_ is null the settings are just stored, and the next build applies them.
 */
#include "platform/physics/HingeJoint2D.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/B2Units.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

using physics::MetresPerUnit;
using physics::UnitsPerMetre;

namespace {
// "Unlimited" stays finite inside Box2D so its sums never turn into inf - inf.
constexpr float kMaxMotorSpeedDeg = 1e6f;
// Infinity is clamped too: it becomes 1e6 degrees per second, about 17453 rad/s.
float motorSpeedRad(float deg) {
    if (std::isnan(deg)) return 0;
    return mathf::clamp(deg, -kMaxMotorSpeedDeg, kMaxMotorSpeedDeg) * mathf::Deg2Rad;
}
// Torque carries length squared, so the unit factor applies twice: 10000 becomes 10000 * 0.01 *
// 0.01 = 1 in Box2D. NaN must be caught first, because isUnlimited is also true for NaN.
float motorTorqueB2(float t) {
    if (std::isnan(t) || t < 0) return 0;
    if (physics::isUnlimited(t)) return 1e30f;
    return t * MetresPerUnit * MetresPerUnit;
}
} // namespace

// Only the settings are copied. The copy starts with no joint, not broken and with structDirty_
// set, so it builds a joint of its own.
HingeJoint2D::HingeJoint2D(const HingeJoint2D& o) : PhysicsComponent(o), s_(o.s_) {}

HingeJoint2D::~HingeJoint2D() {
    if (!world_) return;
    world_->removeJoint(this);
    destroyJoint();
}

void HingeJoint2D::rebuild() {
    structDirty_ = true;
    requestReconcile();
}

void HingeJoint2D::activeChanged(bool active) {
    PhysicsWorld* w = world();
    if (!w) return;
    if (active) {
        w->addJoint(this);
        structDirty_ = true;
    } else {
        // The Box2D joint itself goes in the reconcile that onDisable requests right after this
        // hook.
        w->removeJoint(this);
    }
}

Rigidbody2D* HingeJoint2D::attachedRigidbody() const { return gameObject() ? gameObject()->getComponent<Rigidbody2D>() : nullptr; }

// joint_ is cleared before the Box2D call, so nothing can reach the dying joint through this
// component.
void HingeJoint2D::destroyJoint() {
    if (!joint_ || !world_) return;
    b2Joint* j = joint_;
    joint_ = nullptr;
    world_->box2d().DestroyJoint(j);
}

void HingeJoint2D::reconcile() {
    if (!active() || beingDestroyed() || broken_ || !alive() || !gameObject()->alive()) {
        destroyJoint();
        return;
    }
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        if (!warnedNoBody_) Log::warning("HingeJoint2D on \"{}\" needs a Rigidbody2D on the same object", name());
        warnedNoBody_ = true;
        destroyJoint();
        return;
    }
    Rigidbody2D* other = s_.connectedBody.get();
    // A null body with a valid id was set once and has died; without an id the joint pins to the
    // world's ground body.
    if (!other && s_.connectedBody.id().valid()) {
        // The connected body is gone; the limb hangs free rather than pinned to the world.
        destroyJoint();
        return;
    }
    if (!own->link_.body || (other && !other->link_.body)) return; // waits for its bodies
    // A live joint with unchanged structure is kept, since rebuilding would reset its zero angle.
    if (joint_ && !structDirty_) {
        applyLimits();
        applyMotor();
        return;
    }
    destroyJoint();
    PhysicsWorld* w = world();
    // Both bodies must match their transforms first: the anchors below are world points from the
    // transforms, turned into body-local points using the body poses.
    w->syncLink(own->link_);
    if (other) w->syncLink(other->link_);
    b2Body* a = own->link_.body;
    b2Body* b = other ? other->link_.body : w->ground();
    if (a == b) {
        Log::warning("HingeJoint2D on \"{}\" is connected to its own body", name());
        return;
    }
    Vec2 wa = physics::worldMatrix(transform()).apply(s_.anchor);
    Vec2 wb;
    if (s_.autoConfigure) {
        wb = wa;
        // Stored back so that connectedAnchor() reports the point in use.
        s_.connectedAnchor = other ? physics::worldMatrix(other->transform()).inverse().apply(wa) : wa;
    } else {
        wb = other ? physics::worldMatrix(other->transform()).apply(s_.connectedAnchor) : s_.connectedAnchor;
    }
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint(physics::toB2(wa));
    d.localAnchorB = b->GetLocalPoint(physics::toB2(wb));
    // Makes the present pose angle zero. With this body at 30 degrees and the other at 50 the
    // reference is 20; turning the other to 60 gives a joint angle of 10.
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = s_.enableCollision;
    // The world's destruction listener uses this to find the component when Box2D removes the
    // joint along with a body.
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = static_cast<b2RevoluteJoint*>(w->box2d().CreateJoint(&d));
    structDirty_ = false;
    applyLimits();
    applyMotor();
}

void HingeJoint2D::applyLimits() {
    if (!joint_) return;
    float lo = s_.limits.min, hi = s_.limits.max;
    // Box2D needs lower <= upper, so (30, -10) is applied as (-10, 30); the stored limits keep the
    // order given.
    if (lo > hi) std::swap(lo, hi);
    joint_->SetLimits(lo * mathf::Deg2Rad, hi * mathf::Deg2Rad);
    joint_->EnableLimit(s_.useLimits);
}

void HingeJoint2D::applyMotor() {
    if (!joint_) return;
    joint_->SetMotorSpeed(motorSpeedRad(s_.motor.motorSpeed));
    joint_->SetMaxMotorTorque(motorTorqueB2(s_.motor.maxMotorTorque));
    joint_->EnableMotor(s_.useMotor);
}

// ---------------------------------------------------------------- settings

void HingeJoint2D::setConnectedBody(Rigidbody2D* rb) {
    s_.connectedBody = rb;
    rebuild();
}

void HingeJoint2D::setAnchor(Vec2 a) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        Log::warning("HingeJoint2D on \"{}\": anchor must be finite", name());
        return;
    }
    s_.anchor = a;
    rebuild();
}

void HingeJoint2D::setConnectedAnchor(Vec2 a) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
        Log::warning("HingeJoint2D on \"{}\": connected anchor must be finite", name());
        return;
    }
    s_.connectedAnchor = a;
    // With automatic configuration the next build overwrites this value, so a rebuild would be
    // pointless.
    if (!s_.autoConfigure) rebuild();
}

void HingeJoint2D::setAutoConfigureConnectedAnchor(bool on) {
    s_.autoConfigure = on;
    rebuild();
}

void HingeJoint2D::setEnableCollision(bool on) {
    // Setting the same value again must not rebuild, as that would move the zero of the joint
    // angle.
    if (s_.enableCollision == on) return;
    s_.enableCollision = on;
    rebuild();
}

void HingeJoint2D::setUseLimits(bool on) {
    s_.useLimits = on;
    applyLimits();
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
    if (std::isnan(l.min) || std::isnan(l.max)) {
        Log::warning("HingeJoint2D on \"{}\": limits must be numbers; keeping ({}, {})", name(), s_.limits.min, s_.limits.max);
        return;
    }
    if (l.min > l.max) Log::warning("HingeJoint2D on \"{}\": lower limit {} above upper {}; using them swapped", name(), l.min, l.max);
    s_.limits = l;
    applyLimits();
}

void HingeJoint2D::setUseMotor(bool on) {
    s_.useMotor = on;
    applyMotor();
}

void HingeJoint2D::setMotor(JointMotor2D m) {
    if (std::isnan(m.motorSpeed) || std::isnan(m.maxMotorTorque)) {
        Log::warning("HingeJoint2D on \"{}\": motor values must be numbers", name());
        return;
    }
    s_.motor = m;
    applyMotor();
}

void HingeJoint2D::setBreakForce(float f) {
    if (std::isnan(f)) {
        Log::warning("HingeJoint2D on \"{}\": break force must be a number", name());
        return;
    }
    s_.breakForce = f;
    // The world checks only joints with a finite limit after a step, so it must re-sort this one.
    // Without a world yet, addJoint does it on activation.
    if (world_) world_->breakLimitsChanged(this);
}

void HingeJoint2D::setBreakTorque(float t) {
    if (std::isnan(t)) {
        Log::warning("HingeJoint2D on \"{}\": break torque must be a number", name());
        return;
    }
    s_.breakTorque = t;
    if (world_) world_->breakLimitsChanged(this);
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * mathf::Rad2Deg : 0.f; }
float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * mathf::Rad2Deg : 0.f; }
float HingeJoint2D::referenceAngle() const { return joint_ ? joint_->GetReferenceAngle() * mathf::Rad2Deg : 0.f; }

Vec2 HingeJoint2D::reactionForce() const {
    if (!joint_ || !world_) return {};
    // Box2D keeps impulses; multiplying by the inverse of the last step's length turns them into a
    // force.
    return physics::fromB2(joint_->GetReactionForce(1.f / world_->lastStepDt()));
}

float HingeJoint2D::reactionTorque() const {
    if (!joint_ || !world_) return 0.f;
    // Undoes the scaling of motorTorqueB2: 1 in Box2D reads as 10000 here.
    return joint_->GetReactionTorque(1.f / world_->lastStepDt()) * UnitsPerMetre * UnitsPerMetre;
}

} // namespace game
