/*
 * Holds the settings of a physics body and keeps a Box2D body in step with them. Most setters
 * store their value in s_ and pass it to the body if there is one, while a change of type or
 * simulation waits for reconcile, which makes or destroys the body and then runs applySettings.
 * Impulses that arrive with no body, or while a reconcile is due, are summed in canvas units and
 * handed over by applyPending. Callers use units and degrees; conversion to metres and radians
 * happens at the Box2D calls.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/B2Units.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

using physics::fromB2;
using physics::MetresPerUnit;
using physics::UnitsPerMetre;

namespace {
b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    default: return b2_dynamicBody;
    }
}
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

// Only the settings are copied. The link, attached colliders and held impulses start empty, so the
// copy has no body until its own reconcile makes one.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : PhysicsComponent(o), s_(o.s_) {}

Rigidbody2D::~Rigidbody2D() { destroyBody(); }

// Can run repeatedly: a body is made only when missing, and applySettings compares with the body
// before changing its type or enabled state.
void Rigidbody2D::reconcile() {
    if (destroyed_ || !alive() || !gameObject()->alive()) {
        destroyBody();
        return;
    }
    if (!link_.body) createBody();
    applySettings();
}

void Rigidbody2D::createBody() {
    PhysicsWorld* w = world();
    b2BodyDef def;
    def.type = toB2(s_.type);
    // A static body is made without velocity; the stored values stay in s_.
    if (s_.type != RigidbodyType2D::Static) {
        def.linearVelocity = physics::toB2(s_.velocity);
        def.angularVelocity = s_.angularVelocity * mathf::Deg2Rad;
    }
    def.gravityScale = s_.gravityScale;
    def.linearDamping = s_.drag;
    def.angularDamping = s_.angularDrag;
    def.fixedRotation = s_.constraints & FreezeRotation;
    def.bullet = s_.detection == CollisionDetectionMode2D::Continuous;
    def.allowSleep = s_.sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = s_.sleepMode != RigidbodySleepMode2D::StartAsleep;
    // Created out of the world; applySettings switches it on once it is placed.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    link_.rb = this;
    w->createLinkedBody(link_, def, transform(), gameObject()->rectTransform());
    // Must follow createLinkedBody, because the held position is read back from the placed body.
    recordFrozen();
    updateMass(); // a body without colliders still weighs its mass
    // The colliders go through their own reconcile to join the new body, so at this point it has
    // no fixtures and updateMass has used its fallback inertia.
    for (Collider2D* c : gameObject()->getComponentsInChildren<Collider2D>(true)) w->markDirty(c);
    w->jointsNeedBodies();
}

// The link leaves the world's lists and link_.body is cleared before DestroyBody, so code called
// back during the destruction finds no body here. A second call returns at once for the same
// reason.
void Rigidbody2D::destroyBody() {
    if (!link_.body || !world_) return;
    world_->removeLink(&link_);
    b2Body* b = link_.body;
    link_.body = nullptr;
    // Box2D takes the fixtures and joints with it; their components hear it and rebuild.
    world_->box2d().DestroyBody(b);
    attached_.clear();
}

void Rigidbody2D::applySettings() {
    b2Body* b = link_.body;
    if (!b) return;
    PhysicsWorld* w = world();
    b2BodyType t = toB2(s_.type);
    bool want = active_ && s_.simulated;
    if (b->GetType() != t) {
        // A posed static limb turning dynamic starts from where its transform stands now.
        link_.fresh = true;
        w->syncLink(link_);
        b->SetType(t);
        if (t != b2_staticBody && want) b->SetAwake(true);
        // SetType makes Box2D reset the mass data, so ours has to be written again afterwards.
        updateMass();
    }
    if (b->IsEnabled() != want) {
        // The pose is synced before SetEnabled(true), which builds the broad-phase proxies from
        // wherever the body stands at that moment.
        if (want) {
            link_.fresh = true;
            w->syncLink(link_);
        }
        b->SetEnabled(want);
    }
    // Held for the next step, when the colliders have joined and the push meets the real mass.
    if (b->IsEnabled() && (pendingImpulse_.x != 0 || pendingImpulse_.y != 0 || pendingAngularImpulse_ != 0))
        w->queuePush(this);
}

void Rigidbody2D::applyPending() {
    pushQueued_ = false;
    b2Body* b = link_.body;
    if (!b || !b->IsEnabled()) return; // kept until the body is in the world again
    b->ApplyLinearImpulseToCenter(physics::toB2(pendingImpulse_), true);
    // Angular impulse is mass times units squared, so the length scale applies twice. At 0.01
    // metres per unit, for example, 10000 would become 1.
    b->ApplyAngularImpulse(pendingAngularImpulse_ * MetresPerUnit * MetresPerUnit, true);
    pendingImpulse_ = {};
    pendingAngularImpulse_ = 0;
}

void Rigidbody2D::updateMass() {
    // Worked out here rather than by Box2D: fixtures carry no density, so Box2D's own mass
    // reset (on fixture, type or rotation changes) never runs its parallel-axis sums in floats,
    // which assert for a small shape far from its body's origin.
    b2Body* b = link_.body;
    // Box2D ignores mass data for static and kinematic bodies; applySettings calls this again when
    // the type changes.
    if (!b || b->GetType() != b2_dynamicBody) return;
    double mass = 0, cx = 0, cy = 0, inertia = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        float density = c ? c->density() : 1.f;
        // Written as a negation so that a NaN density is skipped along with zero and negative
        // ones.
        if (!(density > 0)) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, density);
        mass += md.mass;
        cx += double(md.mass) * md.center.x;
        cy += double(md.mass) * md.center.y;
        inertia += md.I; // about the body origin
    }
    double m = s_.useAutoMass ? mass : double(std::max(s_.mass, 1e-4f));
    double centreX = 0, centreY = 0, ic = 0;
    // The shapes give the centre and the spread, and m gives the weight. Shapes of 1 kg at x = 0
    // and 3 kg at x = 4 sum to cx = 12 and mass = 4, so the centre is x = 3. With an inertia of 50
    // about the origin, 50 - 4 * 9 = 14 remains about the centre, and a set mass of 2 scales that
    // by 2 / 4 to 7.
    if (mass > 0) {
        centreX = cx / mass;
        centreY = cy / mass;
        ic = (inertia - mass * (centreX * centreX + centreY * centreY)) * (m / mass);
    }
    // Reached with auto mass on and no fixture that weighs anything: the body then gets 1 kg, as a
    // dynamic body needs a positive mass.
    if (!(m > 0)) m = 1;
    if (mass <= 0) ic = 0.5 * m * 0.25 * 0.25; // a 25 cm disc, so a body without shapes can still turn
    double c2 = centreX * centreX + centreY * centreY;
    // SetMassData subtracts m * c2 again in floats and asserts that the rest is positive. The
    // floor relative to m * c2 keeps that rest well above rounding: with m = 1 and the centre 10 m
    // out, it is at least 0.01 beside 100. The last term covers a centre at the origin.
    ic = std::max({ic, 1e-4 * m * c2, 1e-7 * m});
    b2MassData md;
    md.mass = float(m);
    md.center = {float(centreX), float(centreY)};
    // SetMassData expects the inertia about the body's origin, so the centre's share is added
    // back.
    md.I = float(ic + m * c2);
    b->SetMassData(&md);
}

void Rigidbody2D::recordFrozen() {
    // Kept in Box2D's metres, without fromB2, unlike the pending impulses.
    if (link_.body) frozen_ = {link_.body->GetPosition().x, link_.body->GetPosition().y};
}

// ---------------------------------------------------------------- settings

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == s_.type) return;
    s_.type = t;
    // The body keeps its old type until reconcile reaches applySettings, though bodyType() already
    // reports the new one.
    requestReconcile();
}

void Rigidbody2D::setSimulated(bool on) {
    if (on == s_.simulated) return;
    s_.simulated = on;
    requestReconcile();
}

void Rigidbody2D::setGravityScale(float g) {
    if (!std::isfinite(g)) {
        Log::warning("Rigidbody2D on \"{}\": gravity scale must be finite", name());
        return;
    }
    s_.gravityScale = g;
    if (link_.body) {
        link_.body->SetGravityScale(g);
        // Changing the scale does not wake a body in Box2D, and a sleeping one would not feel the
        // new gravity.
        link_.body->SetAwake(true);
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (!link_.body) return s_.velocity;
    return fromB2(link_.body->GetLinearVelocity());
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) {
        Log::warning("Rigidbody2D on \"{}\": velocity must be finite", name());
        return;
    }
    s_.velocity = v;
    if (link_.body && link_.body->GetType() != b2_staticBody) {
        // A zero velocity wakes nothing, since a sleeping body is already at rest.
        if (v.x != 0 || v.y != 0) link_.body->SetAwake(true);
        link_.body->SetLinearVelocity(physics::toB2(v));
    }
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() * mathf::Rad2Deg : s_.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float w) {
    if (!std::isfinite(w)) {
        Log::warning("Rigidbody2D on \"{}\": angular velocity must be finite", name());
        return;
    }
    s_.angularVelocity = w;
    if (link_.body && link_.body->GetType() != b2_staticBody) {
        if (w != 0) link_.body->SetAwake(true);
        link_.body->SetAngularVelocity(w * mathf::Deg2Rad);
    }
}

void Rigidbody2D::setDrag(float d) {
    // Unlike the velocity setters, this replaces a bad value instead of refusing it: -2, NaN and
    // infinity all become 0.
    s_.drag = std::isfinite(d) ? std::max(d, 0.f) : 0.f;
    if (link_.body) link_.body->SetLinearDamping(s_.drag);
}

void Rigidbody2D::setAngularDrag(float d) {
    s_.angularDrag = std::isfinite(d) ? std::max(d, 0.f) : 0.f;
    if (link_.body) link_.body->SetAngularDamping(s_.angularDrag);
}

float Rigidbody2D::mass() const {
    // Box2D reports a mass of 0 for static and kinematic bodies, so those answer with the setting.
    // A dynamic body gives the mass in use, including one worked out from its colliders.
    if (link_.body && link_.body->GetType() == b2_dynamicBody) return link_.body->GetMass();
    return s_.mass;
}

void Rigidbody2D::setMass(float m) {
    // The negated test refuses NaN together with zero and negative masses.
    if (!(m > 0) || !std::isfinite(m)) {
        Log::warning("Rigidbody2D on \"{}\": mass must be positive, got {}", name(), m);
        return;
    }
    s_.mass = m;
    updateMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
    s_.useAutoMass = on;
    updateMass();
}

float Rigidbody2D::inertia() const {
    // Box2D gives this about the body's origin, not its centre of mass.
    return link_.body ? link_.body->GetInertia() * UnitsPerMetre * UnitsPerMetre : 0.f;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!link_.body) return transform()->position().xy();
    return fromB2(link_.body->GetWorldCenter());
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D c) {
    s_.constraints = c;
    if (!link_.body) return;
    if (world_) world_->bodyModesChanged();
    // A change of fixed rotation resets the mass data in Box2D, hence updateMass at the end.
    // Frozen axes hold the position the body has at this call.
    link_.body->SetFixedRotation(c & FreezeRotation);
    recordFrozen();
    updateMass();
}

void Rigidbody2D::setFreezeRotation(bool on) {
    setConstraints(RigidbodyConstraints2D(on ? (s_.constraints | FreezeRotation) : (s_.constraints & ~FreezeRotation)));
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D m) {
    s_.detection = m;
    if (!link_.body) return;
    link_.body->SetBullet(m == CollisionDetectionMode2D::Continuous);
    if (world_) world_->bodyModesChanged();
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D m) {
    s_.sleepMode = m;
    // StartAwake and StartAsleep differ only when createBody runs; here both just allow sleeping.
    if (link_.body) link_.body->SetSleepingAllowed(m != RigidbodySleepMode2D::NeverSleep);
}

// Without a body this answers true, so isAwake() is false.
bool Rigidbody2D::isSleeping() const { return !link_.body || !link_.body->IsAwake(); }
void Rigidbody2D::sleep() {
    if (link_.body) link_.body->SetAwake(false);
}
void Rigidbody2D::wakeUp() {
    if (link_.body) link_.body->SetAwake(true);
}

// ---------------------------------------------------------------- forces

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
    if (!finite(f)) {
        Log::warning("Rigidbody2D on \"{}\": force must be finite", name());
        return;
    }
    b2Vec2 v = physics::toB2(f);
    // Plain forces are dropped in this state; only impulses are kept.
    if (!link_.body || dirty_) {
        // The body is still being made (or retyped) after a report: keep impulses for it.
        if (mode == ForceMode2D::Impulse) pendingImpulse_ += f;
        return;
    }
    if (mode == ForceMode2D::Impulse) link_.body->ApplyLinearImpulseToCenter(v, true);
    else link_.body->ApplyForceToCenter(v, true);
}

void Rigidbody2D::addRelativeForce(Vec2 localForce, ForceMode2D mode) {
    addForce(transform()->transformDirection(localForce), mode);
}

void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!finite(f) || !finite(p)) {
        Log::warning("Rigidbody2D on \"{}\": force and position must be finite", name());
        return;
    }
    if (!link_.body || dirty_) {
        if (mode != ForceMode2D::Impulse) return;
        // The turn too, about where the body's centre is (or will be).
        Vec2 r = p - (link_.body ? fromB2(link_.body->GetWorldCenter()) : transform()->position().xy());
        pendingImpulse_ += f;
        // The 2D cross product of arm and impulse, positive counter-clockwise: an arm of (3, 0)
        // and an impulse of (0, 2) add 6.
        pendingAngularImpulse_ += r.x * f.y - r.y * f.x;
        return;
    }
    b2Vec2 v = physics::toB2(f), at = physics::toB2(p);
    if (mode == ForceMode2D::Impulse) link_.body->ApplyLinearImpulse(v, at, true);
    else link_.body->ApplyForce(v, at, true);
}

void Rigidbody2D::addTorque(float t, ForceMode2D mode) {
    if (!std::isfinite(t)) {
        Log::warning("Rigidbody2D on \"{}\": torque must be finite", name());
        return;
    }
    if (!link_.body || dirty_) {
        if (mode == ForceMode2D::Impulse) pendingAngularImpulse_ += t;
        return;
    }
    float v = t * MetresPerUnit * MetresPerUnit;
    if (mode == ForceMode2D::Impulse) link_.body->ApplyAngularImpulse(v, true);
    else link_.body->ApplyTorque(v, true);
}

Vec2 Rigidbody2D::getPointVelocity(Vec2 p) const {
    // Without a body the stored angular velocity is left out, so every point gets the same answer.
    if (!link_.body) return s_.velocity;
    return fromB2(link_.body->GetLinearVelocityFromWorldPoint(physics::toB2(p)));
}

Vec2 Rigidbody2D::position() const {
    if (!link_.body) return transform()->position().xy();
    return fromB2(link_.body->GetPosition());
}

float Rigidbody2D::rotation() const {
    // Box2D's angle keeps counting past a full turn, so values beyond 360 can come back.
    return link_.body ? link_.body->GetAngle() * mathf::Rad2Deg : physics::decompose(physics::worldMatrix(transform())).angle * mathf::Rad2Deg;
}

void Rigidbody2D::movePosition(Vec2 p) {
    if (!finite(p)) {
        Log::warning("Rigidbody2D on \"{}\": position must be finite", name());
        return;
    }
    // The transform moves first, keeping its z, because syncLink takes the pose from there.
    transform()->setPosition({p, transform()->position().z});
    if (PhysicsWorld* w = world()) w->syncLink(link_);
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        Log::warning("Rigidbody2D on \"{}\": rotation must be finite", name());
        return;
    }
    transform()->setEulerZ(degrees);
    if (PhysicsWorld* w = world()) w->syncLink(link_);
}

} // namespace game
