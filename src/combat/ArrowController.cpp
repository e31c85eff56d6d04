/*
 * Takes an arrow through idle, simulating and stuck. awake() caches the components and holds the
 * body out of the simulation until shot() gives it a position and a velocity; update() then
 * records recent poses and turns the nose along the flight path. A contact goes to resolveHit(),
 * which either leaves the arrow to the physics or uses the recorded poses to find the entry point,
 * hangs the arrow on what it struck and has fix() end its flight. awake() has to come before
 * shot(), which works through the references cached there.
 */
#include "combat/ArrowController.h"

#include "combat/MatchState.h"

#include <algorithm>
#include <cmath>

#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/ComputerControl.h"
#include "combat/ShieldController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "util/GameLayers.h"
#include "util/TweenAction.h"
#include "util/Helpers.h"

namespace game {

namespace {
// Kept per engine: an arrow of one run never shows up in the next.
struct LiveArrowColliders : EngineSystem {
    std::vector<Ref<Collider2D>> list;
};
} // namespace

std::vector<Ref<Collider2D>>& ArrowController::arrowsCollider() { return Engine::current().system<LiveArrowColliders>().list; }

namespace {

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// The first point where the segment from `from` to `to` crosses a collider of `target`; `to` if none.
Vec2 getHitPoint(Vec2 from, Vec2 to, const GameObject* target) {
    Vec2 d = to - from;
    float len = d.length();
    // Such a short segment has no usable direction: d / len would divide by almost zero.
    if (len < 1e-4f) return to;
    for (const RaycastHit2D& h : PhysicsWorld::get().raycastAll(from, d / len, len))
        if (h.collider && h.collider->gameObject() == target) return h.point;
    return to;
}

} // namespace

ArrowController::TransformStatus::TransformStatus(const Transform* t) : position(t->position()), rotation(t->rotation()) {}

// Every slot starts with the present pose, so readers find a full record at once. With three slots
// the oldest one holds a pose from flight only after the third update.
ArrowController::TransformRecord::TransformRecord(size_t length, Transform* t) : transform(t) {
    statuses.reserve(length);
    for (size_t k = 0; k < length; ++k) statuses.emplace_back(t);
}

void ArrowController::TransformRecord::updateRecord() {
    Transform* t = transform.get();
    if (!t || statuses.empty()) return;
    statuses[0] = TransformStatus();
    // Shifts everything one slot towards the front to free the last: A, B, C becomes B, C and then
    // the present pose.
    for (size_t k = 0; k + 1 < statuses.size(); ++k) statuses[k] = statuses[k + 1];
    statuses.back() = TransformStatus(t);
}

float ArrowController::realGravityScale() const {
    // NaN means awake() has not run. Once it has, the body's own scale already includes
    // gravityScale, and multiplying again would count it twice: a body scale of 2 with
    // gravityScale 0.5 must answer 1 before and after awake().
    if (!std::isnan(_realGravityScale)) return _realGravityScale;
    // A template arrow never ran awake(): read its body directly.
    Rigidbody2D* rb = rigidBody.get();
    if (!rb) rb = gameObject()->getComponent<Rigidbody2D>();
    return (rb ? rb->gravityScale() : 1.f) * gravityScale;
}

void ArrowController::awake() {
    // Only empty clips get a default, so a clip set beforehand is kept.
    if (!arrowFixedSound) arrowFixedSound = AudioClip::get("arrowConnect");
    if (!arrowShotSound) arrowShotSound = AudioClip::get("shoot");
    if (!arrowFixShield) arrowFixShield = AudioClip::get("banvaoshield");
    if (!arrowFixSteelShield) arrowFixSteelShield = AudioClip::get("khienchan");
    AudioSource* src = gameObject()->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->volume = 0.4f;
    audioSource = src;

    if (GameObject* t = gameObject()->find("Trail")) {
        trail = t->getComponent<TrailRenderer>();
        t->setActive(false);
    }
    image = gameObject()->getComponent<Image>();
    if (!image)
        if (GameObject* im = gameObject()->find("Image")) image = im->getComponent<Image>();

    rigidBody = gameObject()->getComponent<Rigidbody2D>();
    record = TransformRecord(3, transform());
    anim = gameObject()->getComponent<Animator>();

    status = ArrowStatus::idle;
    // Without this the arrow would fall under gravity before shot() launches it.
    if (Rigidbody2D* rb = rigidBody.get()) rb->setSimulated(false);

    rectTransform = gameObject()->rectTransform();
    for (Collider2D* c : gameObject()->getComponentsInChildren<Collider2D>(true)) arrowsCollider().emplace_back(c);

    if (Rigidbody2D* rb = rigidBody.get()) {
        // The factor goes into the body here, once; shot() and angleToSpeedToDestination() read
        // the scaled value back from it.
        rb->setGravityScale(rb->gravityScale() * gravityScale);
        _realGravityScale = rb->gravityScale();
    }
}

void ArrowController::start() {
    // Collisions are switched off pair by pair, and only against objects that carry an ignored tag
    // at this moment; one that appears later is not covered.
    auto mine = gameObject()->getComponentsInChildren<Collider2D>(true);
    for (const std::string& tag : ignoreTags)
        for (GameObject* other : GameObject::findAllWithTag(tag))
            for (Collider2D* theirs : other->getComponents<Collider2D>())
                for (Collider2D* c : mine) Physics2D::ignoreCollision(c, theirs);
    startRoutine(showTrailLater());
    if (MatchPlayerSide* side = MatchState::current().playerSide())
        if (StickmanArcherCharacter* player = side->currentPlayer())
            if (player->armourPiercing) breaksShields = true;
}

Routine ArrowController::showTrailLater() {
    co_await WaitForSeconds(0.2f);
    // The trail would otherwise draw the jump from the bow to the launch point.
    if (TrailRenderer* t = trail.get()) t->gameObject()->setActive(true);
}

// Launches along the arrow's local x axis. A forceTime above zero starts the arrow that many
// seconds further along its path, with the velocity it would have by then.
void ArrowController::shot(float speed, float forceTime) {
    status = ArrowStatus::simulating;
    Rigidbody2D* rb = rigidBody.get();
    if (rb) rb->setSimulated(true);

    Transform* t = transform();
    // Measured between two world points, so a mirrored or rotated parent is taken into account;
    // dividing by m removes the scale again.
    Vec2 dir = t->transformPoint({10, 0, 0}).xy() - t->position().xy();
    float m = dir.length();
    // Gravity times k with speed times the root of k keeps the same path, only flown faster.
    // angleToSpeedToDestination() divides by this root, so the two cancel: with gravityScale 4 it
    // answers 300 for a needed 600, and this line restores 600.
    Vec2 u = m > 0 ? dir * (speed / m) * std::sqrt(gravityScale) : Vec2{};
    Vec2 g = Physics2D::gravity() * (rb ? rb->gravityScale() : 1.f);
    auto pv = getPositionAfterTime(t->position().xy(), u, g, forceTime);
    t->setPosition({pv[0], 0});
    if (rb) rb->setVelocity(pv[1]);

    if (Animator* a = anim.get()) a->SetTrigger("shot");
    // A negative delay sets no timer here or on sticking.
    if (destroyDelay >= 0) invokeDestroy(destroyDelay);
    if (speed > 20 && arrowShotSound)
        if (AudioSource* src = audioSource.get()) src->playOneShot(arrowShotSound);
}

void ArrowController::update() {
    if (Time::timeScale() == 0 || status != ArrowStatus::simulating) return;
    // The record stands still while a contact is being resolved, because resolveHit() reads the
    // entry path from it.
    if (!collisionChecking) {
        record.updateRecord();
        if (status != ArrowStatus::simulating) return;
    }
    Rigidbody2D* rb = rigidBody.get();
    if (!rb) return;
    Vec2 v = rb->velocity();
    float speed = v.length();
    if (speed <= 5) return; // slow arrows are left to the physics
    Transform* t = transform();
    // A mirrored arrow points along its negative x axis, so the velocity is reversed before the
    // angles are compared: flying left at (-10, 0) becomes (10, 0), the heading of an unrotated
    // arrow.
    float s = t->lossyScale().x < 0 ? -1.f : 1.f;
    float target = Helpers::vector2ToAngle(v * s);
    // The newest snapshot was taken just now: its rotation saves another walk up the tree.
    float current = collisionChecking || record.statuses.empty() ? t->eulerZ() : record.statuses.back().rotation.eulerZ();
    float offset = offsetOfAngle(current, target);
    float sign = offset < 0 ? -1.f : 1.f;
    // The torque grows with both the angle error and the speed. An offset of -90 degrees at speed
    // 400 with torqueScale 150 gives 0.5 * 400 * -1 * 150 = -30000.
    rb->addTorque(std::fabs(offset) / 180.f * speed * sign * torqueScale, ForceMode2D::Force);
}

// The arrow's copy measures from param to origin; the shared one the other way round.
float ArrowController::offsetOfAngle(float param, float origin) { return Helpers::offsetOfAngle(origin, param); }

std::array<Vec2, 2> ArrowController::getPositionAfterTime(Vec2 p, Vec2 v, Vec2 a, float t) {
    // Exact for constant acceleration, so one call covers the whole time: v (100, 0) and a (0,
    // -10) over 2 seconds give an offset of (200, -20) and a velocity of (100, -20).
    return {p + v * t + a * (0.5f * t * t), v + a * t};
}

Vec2 ArrowController::getForceByVector(Vec2 forceVector, Vec2 dest, Vec2 acc) {
    // k fixes the ratio of the velocity's x to its y, which lets the two path equations be solved
    // for the flight time T. It needs a forceVector whose y is not zero.
    float k = forceVector.x / forceVector.y;
    // A destination that the line of fire cannot reach makes the root's argument negative, and the
    // NaN runs on into the result. For k = 1, dest (100, 0) and acc (0, -10), T is the root of 20,
    // about 4.47, and the velocity about (22.4, 22.4).
    float T = std::sqrt(-2.f * (dest.x - k * dest.y) / (k * acc.y - acc.x));
    float vx = k * (dest.y / T - 0.5f * acc.y * T);
    return {vx, vx / k};
}

float ArrowController::angleToSpeedToDestination(float angle, Vec3 destPos) const {
    if (std::isnan(destPos.x) || std::isnan(destPos.y)) return NAN;
    Vec2 d{std::cos(angle * mathf::Deg2Rad), std::sin(angle * mathf::Deg2Rad)};
    // Straight up or down covers no ground on either side; the rounding of cos(90) would
    // otherwise answer maxForce on one side and NaN on the other.
    if (std::abs(d.x) < 1e-4f) return NAN;
    Vec2 o = transform()->position().xy();
    // The path is reckoned from the centre of the rect, which need not be the pivot that
    // position() gives.
    if (RectTransform* rt = gameObject()->rectTransform()) o = rt->transformPoint({rt->rect().center(), 0}).xy();
    Rigidbody2D* rb = rigidBody.get();
    if (!rb) rb = gameObject()->getComponent<Rigidbody2D>();
    Vec2 g = Physics2D::gravity() * (rb ? rb->gravityScale() : 1.f);
    Vec2 v = getForceByVector(d, destPos.xy() - o, g);
    // This turns an unsolvable path into the single NaN answer callers have to check for.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return NAN;
    // The cap applies before the division, so it limits the real launch speed: a needed 1000 with
    // maxForce 800 and gravityScale 4 returns 400, which shot() doubles to 800. A capped shot no
    // longer passes through destPos.
    return std::min(v.length(), maxForce) / std::sqrt(gravityScale);
}

void ArrowController::invokeDestroy(float time) {
    // The old countdown is stopped first; otherwise the timer from shot() could remove an arrow
    // that has just stuck and started a new one.
    stopRoutine(destroyCoroutine);
    destroyCoroutine = startRoutine(destroyAfter(time));
}

void ArrowController::stopDestroy() {
    stopRoutine(destroyCoroutine);
    destroyCoroutine = {};
}

Routine ArrowController::destroyAfter(float time) {
    co_await WaitForSeconds(time);
    destroy(gameObject());
}

void ArrowController::startParticle(const std::string& name) {
    if (GameObject* c = gameObject()->find(name))
        if (ParticleSystem* ps = c->getComponent<ParticleSystem>()) ps->play();
}

void ArrowController::stopParticle(const std::string& name) {
    if (GameObject* c = gameObject()->find(name))
        if (ParticleSystem* ps = c->getComponent<ParticleSystem>()) ps->stop();
}

void ArrowController::stopParticleAfter(const std::string& name, float delay) {
    GameObject* c = gameObject()->find(name);
    ParticleSystem* ps = c ? c->getComponent<ParticleSystem>() : nullptr;
    if (!ps) return;
    Ref<ParticleSystem> ref = ps;
    // The tween has an empty step and serves only as a timer. Its end callback holds a Ref because
    // the particle system may be gone by then.
    if (TweenAction* t = TweenAction::addTweenAction(gameObject(), [](float) {}, {0, 1}, delay))
        t->onFinish = [ref] {
            if (ref) ref->stop();
        };
}

void ArrowController::onDestroy() {
    auto mine = gameObject()->getComponentsInChildren<Collider2D>(true);
    // Entries whose collider has already died are swept out along with this arrow's own.
    std::erase_if(arrowsCollider(), [&](const Ref<Collider2D>& r) {
        Collider2D* c = r.get();
        return !c || std::find(mine.begin(), mine.end(), c) != mine.end();
    });
}

// ---------------------------------------------------------------- hits

float ArrowController::penetrationFactor(float speed, float a, float maxVel) {
    // Speed above maxVel earns nothing more, and the fourth power punishes slanted hits: at full
    // speed 0 degrees gives 1 and 45 degrees gives 0.0625. The angle must lie in 0 to 90, which
    // resolveHit() ensures by folding it.
    return std::pow(std::min(maxVel, speed) / maxVel, 0.95f) * std::pow((90.f - a) / 90.f, 4.f);
}

void ArrowController::onCollisionEnter2D(const Collision2D& c) {
    if (!c.collider || contains(c.collider->gameObject()->name(), "BoxPhai")) return;
    collisionChecking = true;
    resolveHit(c);
    collisionChecking = false;
}

void ArrowController::resolveHit(const Collision2D& c) {
    // A direction of flight needs two poses.
    if (record.statuses.size() < 2) return;
    GameObject* struck = c.collider->gameObject();
    // forceFixed skips all these filters and, further down, the sharpness test.
    if (!forceFixed) {
        if (struck->compareTag("Shield") || (c.rigidbody && c.rigidbody->gameObject()->compareTag("Shield"))) {
            GameObject* holder = struck->parent() ? struck->parent() : struck;
            // Remembered beyond this contact, so an arrow that glances off a shield does not stick
            // in its holder afterwards.
            ignoreArcher = holder->getComponentInChildren<StickmanArcherController>();
            if (arrowFixShield)
                if (AudioSource* src = audioSource.get()) src->playOneShot(arrowFixShield);
            if (breaksShields) {
                destroy(gameObject());
                destroy(struck);
                return; // both are gone: nothing is left to stick or to hurt
            }
        }
        // Returning here leaves the arrow simulated: it bounces off these objects and can still
        // stick elsewhere.
        if (Helpers::contains(struck->tag(), collidableTags)) return;
        if (c.rigidbody && Helpers::contains(c.rigidbody->gameObject()->tag(), collidableTags)) return;
        StickmanArcherController* archer = struck->getComponentInParent<StickmanArcherController>(true);
        if (ignoreArcher && ignoreArcher.get() == archer) return;
        if (archer && archer->gameObject()->parent() &&
            archer->gameObject()->parent()->getComponentInChildren<ShieldController>(true))
            return; // a shield bubble turns every arrow away
    }

    // Where the arrow entered: the recorded path, stretched to twice its length, against the struck object.
    const TransformStatus& oldest = record.statuses.front();
    Vec2 p0 = oldest.position.xy();
    float z0 = oldest.position.z;
    Vec2 p2 = record.statuses.back().position.xy();
    // The contact comes after the newest snapshot, so the surface may lie beyond p2: for p0 (0, 0)
    // and p2 (30, 0) the search runs on to (60, 0).
    Vec2 e = p0 + (p2 - p0) * 2.f;
    Vec3 entry;
    Vec2 h = getHitPoint(p0, e, struck);
    if (!(h == e)) {
        entry = {h, 0};
    } else {
        Vec3 n = Vec3{e - p0, -z0}.normalized();
        // The second try starts behind the oldest pose and reaches up to 100 units ahead of it.
        // With p0 (0, 0), e (60, 0) and zero depth it runs from (-60, 0) to (100, 0). If that
        // misses too, the physics contact point serves, and last the oldest pose.
        Vec2 q0 = p0 * 2.f - e;
        Vec2 q1 = p0 + Vec2{n.x, n.y} * 100.f;
        Vec2 h2 = getHitPoint(q0, q1, struck);
        // A miss returns the end point itself; its depth plays no part in the plane.
        if (!(h2 == q1))
            entry = {h2, 0};
        else if (c.contactCount > 0)
            entry = {c.contacts[0].point, 0};
        else
            entry = {p0, z0};
    }

    // The snapshot's rotation is used because the collision response may already have turned the
    // body.
    Quat r = record.statuses.back().rotation;
    Vec2 v = c.relativeVelocity;
    float a = Quat::angle(Quat::lookRotation2D(v), r);
    // Only the slant to the shaft counts, not which way along it the velocity points: 170 degrees
    // becomes 10.
    if (a > 90) a = 180 - a;
    float f = penetrationFactor(v.length(), a, maxVelocity);

    if (!firstCollide) {
        firstCollide = true;
        if (Animator* an = anim.get()) an->SetTrigger("firstCollide");
    }
    // Sharpness 1 needs a factor above 0.1, sharpness 2 only above 0.05, and infinite sharpness
    // always passes. An arrow that fails keeps flying and may stick at a later contact.
    if (!forceFixed && !std::isinf(sharpness) && f <= 0.1f / sharpness) return;
    // An arrow can touch several colliders at once; the first to get this far wins, so onHit is
    // raised at most once per flight.
    if (status != ArrowStatus::simulating) return;
    status = ArrowStatus::stuck;

    Transform* t = transform();
    // The rotation has to be set before the position, since the depth is laid off along it.
    if (refixPosition) t->setRotation(r);
    float width = rectTransform ? rectTransform->rect().width : 0.f;
    // With piercing 0.3, factor 0.5, width 100 and scale 1 the arrow moves 15 units past the entry
    // point. A negative x scale makes the depth negative, which follows the mirrored nose.
    float depth = piercing * (alwaysMaxPiercing ? 1.f : f) * width * t->lossyScale().x;
    if (refixPosition) t->setPosition(entry + Vec3{t->rotation() * Vec2{depth, 0}, 0});

    Rigidbody2D* body = c.collider->attachedRigidbody();
    // Taken before the change of parent, as keepHeading() needs the heading from before it.
    const Vec2 nose = t->transformVector({1, 0});
    gameObject()->setParent(body ? body->gameObject() : struck, true);
    keepHeading(nose);
    fix(c);
    // Restarts the countdown, so the delay now runs from the hit instead of the launch.
    if (destroyDelay >= 0) invokeDestroy(destroyDelay);

    // A shield absorbs the hit: onHit is not raised for it.
    if (contains(struck->name(), "Shield")) {
        if (auto* sh = struck->getComponentInParent<CarriedShield>(true)) sh->beHit(1);
        if (arrowFixSteelShield)
            if (AudioSource* src = audioSource.get()) src->playOneShot(arrowFixSteelShield);
    } else {
        onHit.raise(damage, this, c);
        if (struck->layer() == GameLayers::StickmanB) maybeIgnite(struck);
    }

    // Keep the arrow's picture inside what it hit: limbs are thin, the ground is deep.
    if (RectTransform* rt = rectTransform.get()) {
        // The position is now relative to the new parent. On a limb x = 130 becomes 50, while in
        // the ground 130 stays and 250 becomes 100; -120 becomes -50 in both.
        Vec2 ap = rt->anchoredPosition();
        if (contains(struck->name(), "Ground")) {
            if (ap.x > 200) ap.x = 100;
        } else if (ap.x > 100) {
            ap.x = 50;
        }
        if (ap.x <= -100) ap.x = -50;
        rt->setAnchoredPosition(ap);
    }
}

// Keeping the world rotation under a mirrored body still turns the picture the other way (a
// mirror reverses every angle below it): the arrow would point up out of a limb it flew down into.
void ArrowController::keepHeading(Vec2 nose) {
    Transform* t = transform();
    Transform* parent = t->parent();
    if (!parent) return;
    Vec2 now = t->transformVector({1, 0});
    float error = Helpers::vector2ToAngle(nose) - Helpers::vector2ToAngle(now);
    // The remainder treats headings a full turn apart as equal, so 359.995 degrees counts as no
    // error.
    if (std::fabs(std::remainder(error, 360.f)) < 0.01f) return;
    Vec3 ps = parent->lossyScale();
    // One negative axis is a mirror; two make a half turn, which leaves the sense of angles alone.
    // Under a mirror an error of 30 is corrected by -30.
    bool mirrored = ps.x * ps.y < 0;
    t->setLocalEulerZ(t->localEulerZ() + (mirrored ? -error : error));
}

void ArrowController::maybeIgnite(GameObject* struck) {
    burnTarget = struck->getComponentInParent<StickmanArcherCharacter>(true);
    StickmanArcherCharacter* enemy = burnTarget.get();
    ::game::ComputerControl* ai = enemy ? enemy->computerControl.get() : nullptr;
    StickmanArcherCharacter* rival = ai ? ai->rival.get() : nullptr;
    if (!rival || !rival->burns) return;
    // With burnChance 30, a roll of 30 still ignites and anything above does not.
    if (Engine::current().random().range(0, 100) > rival->burnChance) return;
    startRoutine(burn());
    if (MatchDisplay* display = MatchState::current().display())
        if (GameObject* fire = display->fireEffect()) destroy(instantiate(fire, gameObject(), false), 2);
}

Routine ArrowController::burn() {
    // Ten ticks, 0.2 seconds apart, last 2 seconds, as long as the fire effect. Each takes a tenth
    // of the damage: 100 burns away in steps of 10.
    while (burnTicks <= 9) {
        co_await WaitForSeconds(0.2f);
        burnTicks += 1;
        // Straight off the health: no hit reaction, head test or multipliers.
        if (StickmanArcherCharacter* e = burnTarget.get())
            if (HealthController* h = e->health.get()) h->addHealth(-damage / 10);
    }
}

void ArrowController::fix(const Collision2D& c) {
    status = ArrowStatus::stuck;
    if (GameObject* p = hideWhenStuck.get()) p->setActive(false);
    if (Animator* an = anim.get()) an->SetTrigger("fixed");
    if (AudioSource* src = audioSource.get()) {
        // No attached body means fixed scenery, which gets its own sound.
        if (!c.collider->attachedRigidbody()) {
            if (arrowFixedSound) src->playOneShot(arrowFixedSound);
        } else if (arrowFixedDamageSound) {
            src->playOneShot(arrowFixedDamageSound);
        }
    }
    gameObject()->setLayer(GameLayers::StuckArrow);
    // With the simulation off the arrow simply follows its new parent; otherwise the physics would
    // go on moving it.
    for (Rigidbody2D* rb : gameObject()->getComponents<Rigidbody2D>()) rb->setSimulated(false);
}

} // namespace game
