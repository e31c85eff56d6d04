#pragma once
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ContactListener.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

class Animator;
class AudioClip;
class AudioSource;
class Collider2D;
class GameObject;
class Image;
class RectTransform;
class Rigidbody2D;
class StickmanArcherCharacter;
class StickmanArcherController;
class TrailRenderer;
class Transform;

// One arrow from the bow to where it sticks: launch, nose-into-the-wind torque, a short record
// of where it was (to find where it entered), self-destruction and the hit decision.
class ArrowController : public Component, public ContactListener {
    GAME_COMPONENT(ArrowController)
public:
    enum class ArrowStatus : int32_t { idle = 0, simulating = 1, stuck = 2 };

    struct TransformStatus {
        Vec3 position;
        Quat rotation;
        TransformStatus() = default;
        explicit TransformStatus(const Transform* t);
    };

    // Slot 0 is the oldest snapshot, the last slot the newest.
    struct TransformRecord {
        std::vector<TransformStatus> statuses;
        Ref<Transform> transform;
        TransformRecord() = default;
        TransformRecord(size_t length, Transform* t);
        void updateRecord();
    };

    using ArrowEvent = Event<float, ArrowController*, const Collision2D&>;

    int weaponID = 0;
    Ref<RectTransform> rectTransform; // hides Component::rectTransform(): the field is the arrow's own rect
    Ref<Rigidbody2D> rigidBody;
    bool arrowFixedIsTrigger = true;
    bool forceFixed = false;
    bool alwaysMaxPiercing = false;
    float sharpness = 1;
    float piercing = 0.3f;
    float lifeTime = 10;
    float destroyDelay = 0;
    float maxForce = 800;
    std::vector<std::string> ignoreTags;
    std::vector<std::string> collidableTags;
    Ref<StickmanArcherController> ignoreArcher;
    ArrowEvent onHit;
    ArrowStatus status = ArrowStatus::idle;
    bool refixPosition = true;
    Ref<Animator> anim;
    float damage = 100;
    Ref<GameObject> hideWhenStuck;
    bool breaksShields = false;
    float torqueScale = 150;
    float maxVelocity = 800;
    TransformRecord record;
    // Every collider of every live arrow.
    static std::vector<Ref<Collider2D>>& arrowsCollider();
    Ref<Image> image;
    Ref<TrailRenderer> trail;
    std::shared_ptr<AudioClip> arrowShotSound;
    std::shared_ptr<AudioClip> arrowFixedSound;
    std::shared_ptr<AudioClip> arrowFixedDamageSound;
    std::shared_ptr<AudioClip> arrowFixShield;
    std::shared_ptr<AudioClip> arrowFixSteelShield;
    Ref<AudioSource> audioSource;
    float gravityScale = 1;
    float _realGravityScale = NAN;
    bool collisionChecking = false;
    bool firstCollide = false;
    Ref<StickmanArcherCharacter> burnTarget;
    int burnTicks = 0;
    RoutineHandle destroyCoroutine;

    // The body's effective gravity scale; a template arrow (never created) works it out.
    float realGravityScale() const;
    void shot(float speed) { shot(speed, 0); }
    void shot(float speed, float forceTime);
    // Launch speed that carries an arrow launched at `angle` through destPos; NaN if none.
    float angleToSpeedToDestination(float angle, Vec3 destPos) const;
    static std::array<Vec2, 2> getPositionAfterTime(Vec2 position, Vec2 velocity, Vec2 acceleration, float time);
    static float sAfterTime(float s, float v, float a, float t) { return v * t + s + 0.5f * a * t * t; }
    static float velocityAfterTime(float v, float a, float t) { return a * t + v; }
    static Vec2 getForceByVector(Vec2 forceVector, Vec2 dest, Vec2 acceleration);
    // origin - param, wrapped into [-180, 180).
    static float offsetOfAngle(float param, float origin);
    void invokeDestroy(float time);
    void stopDestroy();
    // Hooks for the arrow's animation clips.
    void startParticle(const std::string& name);
    void stopParticle(const std::string& name);
    void stopParticleDelay(const std::string& name) { stopParticleAfter(name, 0.4f); }
    void stopParticleDelay0p2(const std::string& name) { stopParticleAfter(name, 0.2f); }
    void stopParticleDelay0p1(const std::string& name) { stopParticleAfter(name, 0.2f); }
    void enableTrigger(bool) {}

    // How well the arrow meets what it hit: speed share times nose alignment, 0..1.
    static float penetrationFactor(float speed, float misalignDegrees, float maxVelocity);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onCollisionEnter2D(const Collision2D& c) override;

private:
    Routine destroyAfter(float time);
    Routine showTrailLater();
    void stopParticleAfter(const std::string& name, float delay);
    void resolveHit(const Collision2D& c);
    void fix(const Collision2D& c);
    // The shooter's burning ability, on a computer character this arrow stuck in.
    void maybeIgnite(GameObject* struck);
    void keepHeading(Vec2 nose);
    Routine burn();
};

} // namespace game
