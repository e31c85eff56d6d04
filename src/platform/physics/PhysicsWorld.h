#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/BodyLink.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;
class b2Contact;
struct b2BodyDef;

namespace game {

class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
class PhysicsComponent;
class ContactListener;

// The Box2D world of one engine, stepped after the components' fixedUpdate. Contacts are
// buffered during the step and reported after it; changes asked for while reports run are
// queued and applied once they are done.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& get() { return Engine::current().system<PhysicsWorld>(); }

    void fixedStep(float dt) override;
    void sceneUnloading() override;

    // Units per second squared. About 400 down lets a full-power 45 degree shot cross the arena.
    Vec2 gravity() const;
    void setGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    // A ray that starts inside a collider reports it at fraction 0.
    bool queriesStartInColliders = true;

    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                         uint32_t layerMask = 0xFFFFFFFFu);
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = INFINITY, uint32_t layerMask = 0xFFFFFFFFu);
    std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, uint32_t layerMask = 0xFFFFFFFFu);
    Collider2D* overlapCircle(Vec2 centre, float radius, uint32_t layerMask = 0xFFFFFFFFu);
    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = 0xFFFFFFFFu);

    // Per-pair ignore, on top of the layer matrix; takes effect at once.
    void ignoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    bool getIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    void refilterAll();
    // Bodies take their transforms' poses now. Every step does this first; queries see the
    // last stepped poses (and new colliders at once), so call it before a query that must see
    // objects moved by hand since.
    void syncTransforms();

    // False inside contact reports: structural changes then wait for the reports to finish.
    bool changesAllowed() const { return !dispatching_; }
    bool dispatching() const { return dispatching_; }

    Event<HingeJoint2D*> onJointBreak;

    size_t bodyCount() const;
    size_t contactCount() const;
    // Wall time of the fixed steps and of Box2D's own step inside them, summed while timeSteps
    // is on (a benchmark's view of what our layer adds round Box2D).
    struct StepTimes {
        double stepMs = 0, box2dMs = 0;
        int steps = 0;
    };
    bool timeSteps = false;
    StepTimes stepTimes;
    // Length of the last step, seconds: joint reactions are impulses over it.
    float lastStepDt() const { return lastDt_; }
    b2World& box2d() { return *world_; }

    // ---- used by the physics components ----
    // Puts `def` at the transform's world pose, makes the body and links the two (set the
    // link's rb or collider first).
    b2Body* createLinkedBody(physics::BodyLink& l, b2BodyDef& def, Transform* t, RectTransform* rect);
    void addLink(physics::BodyLink* l);
    void removeLink(physics::BodyLink* l);
    void syncLink(physics::BodyLink& l);
    void markDirty(PhysicsComponent* c);
    void forget(PhysicsComponent* c);
    void forgetPairs(Collider2D* c);
    void addJoint(HingeJoint2D* j);
    void removeJoint(HingeJoint2D* j);
    void breakLimitsChanged(HingeJoint2D* j);
    // A body's constraints or collision detection changed: the lists kept of them are rebuilt.
    void bodyModesChanged() { orderDirty_ = true; }
    void jointsNeedBodies();
    // Applies the body's held impulses at the start of the next step.
    void queuePush(Rigidbody2D* rb);
    void flushDirty();
    b2Body* ground() const { return ground_; }
    void addListener(ContactListener* l);
    void removeListener(ContactListener* l);
    bool collidesByFilter(const Collider2D* a, const Collider2D* b) const;

private:
    struct Listener;
    struct ContactEvent;
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& p) const noexcept;
    };
    void orderLinks();
    bool placeHolds(const physics::BodyLink& l) const;
    void prefetchAhead(size_t i, size_t count, bool sync) const;
    // True when the body had to be moved to the transform.
    bool syncLinkTo(physics::BodyLink& l, const Affine2& m);
    void resolveListeners() {
        if (!pendingListeners_.empty()) resolvePendingListeners();
    }
    void resolvePendingListeners();
    bool listens(const Collider2D* c) const;
    template <typename F> void report(const Collider2D* self, F&& call);
    void writeBack();
    void applyFreeze(bool afterStep);
    void checkBreaks(float dt);
    void dispatch();
    void prepareQuery();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<physics::BodyLink*> links_;
    // Waiting for reconcile, by kind: bodies, colliders, joints.
    std::vector<PhysicsComponent*> dirty_[3];
    std::vector<HingeJoint2D*> joints_;
    std::vector<Ref<HingeJoint2D>> broken_;
    std::vector<Ref<Rigidbody2D>> pushes_;
    std::vector<ContactEvent> events_;
    std::unordered_set<std::pair<const void*, const void*>, PairHash> ignored_;
    std::vector<physics::BodyLink*> ordered_;
    std::vector<physics::BodyLink*> frozen_;    // bodies held on an axis
    std::vector<HingeJoint2D*> breakable_;      // joints with a break force or torque
    std::unordered_map<const Transform*, physics::BodyLink*> byTransform_;
    // Contact listeners by the object they sit on; new ones wait until their object is known.
    std::unordered_map<const GameObject*, std::vector<ContactListener*>> listeners_;
    std::vector<ContactListener*> pendingListeners_;
    uint32_t listenerVersion_ = 1; // bumped whenever a list changes: colliders cache theirs
    uint32_t stamp_ = 0;
    bool orderDirty_ = true;
    bool continuous_ = false; // some body is continuous
    float lastDt_ = 1.f / 60.f;
    bool dispatching_ = false;
    bool flushing_ = false;
    friend struct Listener;
};

// The static side of physics the behaviour code calls, on the current engine's world.
class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << PhysicsLayers::IgnoreRaycast);
    static Vec2 gravity() { return PhysicsWorld::get().gravity(); }
    static void setGravity(Vec2 g) { PhysicsWorld::get().setGravity(g); }
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                                uint32_t layerMask = DefaultRaycastLayers) {
        return PhysicsWorld::get().raycastAll(origin, direction, distance, layerMask);
    }
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                uint32_t layerMask = DefaultRaycastLayers) {
        return PhysicsWorld::get().raycast(origin, direction, distance, layerMask);
    }
    // Every collider crossed between two points, nearest first.
    static std::vector<RaycastHit2D> linecastAll(Vec2 from, Vec2 to, uint32_t layerMask = DefaultRaycastLayers) {
        Vec2 d = to - from;
        return PhysicsWorld::get().raycastAll(from, d, d.length(), layerMask);
    }
    static std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, uint32_t layerMask = AllLayers) {
        return PhysicsWorld::get().overlapCircleAll(centre, radius, layerMask);
    }
    static Collider2D* overlapCircle(Vec2 centre, float radius, uint32_t layerMask = AllLayers) {
        return PhysicsWorld::get().overlapCircle(centre, radius, layerMask);
    }
    static Collider2D* overlapPoint(Vec2 p, uint32_t layerMask = AllLayers) {
        return PhysicsWorld::get().overlapPoint(p, layerMask);
    }
    static void ignoreCollision(Collider2D* a, Collider2D* b, bool ignore = true) {
        PhysicsWorld::get().ignoreCollision(a, b, ignore);
    }
    static bool getIgnoreCollision(const Collider2D* a, const Collider2D* b) {
        return PhysicsWorld::get().getIgnoreCollision(a, b);
    }
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static void syncTransforms() { PhysicsWorld::get().syncTransforms(); }
};

} // namespace game
