/*
 * Stresses the physics world with random changes made both inside contact reports and between
 * frames, then checks that no Box2D body was lost or left over. churn() builds an engine and, for
 * 400 frames, spawns pieces, changes some of them and runs one frame; during that frame Vandal
 * components answer reports by destroying, reparenting, disabling or refiltering what they
 * touched. All choices come from seeded generators. The one expectation is a body count at the
 * end; until then the run only has to survive.
 */
#include "PhysicsTestSupport.h"
#include "platform/math/Random.h"

using namespace game;
using namespace game::test;

namespace {

// Changes the world from inside reports in every way a game script might.
class Vandal : public Component, public ContactListener {
    GAME_COMPONENT(Vandal)
public:
    // Doubles as the generator's state: next() overwrites it, so the given value fixes this
    // component's whole series of choices.
    uint32_t seed = 1;
    void onCollisionEnter2D(const Collision2D& c) override { act(c.collider); }
    void onCollisionStay2D(const Collision2D& c) override {
        // next() runs for each stay report, but only about one in seven acts, so resting contacts
        // last long enough to be reported again.
        if (next() % 7 == 0) act(c.collider);
    }
    void onTriggerEnter2D(Collider2D* other) override { act(other); }
    void onCollisionExit2D(const Collision2D& c) override {
        // The collider may already be destroyed when the exit is reported, so alive() has to be
        // asked before gameObject(). A dead one also leaves the seed where it was.
        if (c.collider->alive() && next() % 3 == 0) c.collider->gameObject()->setLayer(int(next() % 20));
    }

private:
    // Unsigned arithmetic wraps modulo 2^32, so overflow here is well defined and part of the
    // sequence.
    uint32_t next() { return seed = seed * 1664525u + 1013904223u; }
    void act(Collider2D* other) {
        GameObject* go = other->gameObject();
        // Null for a collider without a body, such as the ground's, hence the checks on rb in the
        // cases below.
        Rigidbody2D* rb = other->attachedRigidbody();
        // Draws 0 to 11. The only value without a case is 7, so the default impulse is as much one
        // outcome in twelve as the others are.
        switch (next() % 12) {
        case 8: Physics2D::raycastAll({-600, 0}, {1, 0}, 1200, Physics2D::AllLayers); break;
        case 9: go->setParent(gameObject()); break;
        case 10:
            if (auto* mine = getComponent<Collider2D>()) Physics2D::ignoreCollision(mine, other);
            break;
        // Destroys the object whose own report is still running.
        case 11: destroy(gameObject()); break;
        case 0: destroy(go); break;
        case 1: destroyImmediate(go); break;
        case 2: if (rb) rb->setSimulated(!rb->simulated()); break;
        case 3: if (rb) rb->setBodyType(RigidbodyType2D(next() % 3)); break;
        case 4: other->setEnabled(false); break;
        case 5: go->setActive(false); break;
        case 6: if (auto* j = go->getComponent<HingeJoint2D>()) destroy(j); break;
        default: if (rb) rb->addForce({0, 3000}, ForceMode2D::Impulse); break;
        }
    }
};

void churn(uint64_t seed) {
    auto clock = std::make_shared<ManualClock>();
    EngineConfig cfg;
    cfg.clock = clock;
    // A local, so one seed's world is gone before the next begins. The Refs in live are declared
    // later and are therefore released before the engine.
    Engine engine(cfg);
    Random rng(seed);
    PhysicsWorld::get().setGravity({0, -400});
    // A third of the pairs of the layers in play never collide, so a layer change refilters for real.
    PhysicsLayers::Matrix matrix = PhysicsLayers::allCollide();
    // Starting b at a visits each unordered pair once, a layer with itself included. Layers 1 and
    // 2 sum to 3 and pass through each other; 1 and 3 sum to 4 and collide.
    for (int a = 0; a < 20; ++a)
        for (int b = a; b < 20; ++b)
            if ((a + b) % 3 == 0) PhysicsLayers::setPair(matrix, a, b, false);
    PhysicsLayers::setDefaultMatrix(matrix);
    GameObject* g = GameObject::create("Ground");
    g->transform()->setPosition({0, -300, 0});
    g->addComponent<BoxCollider2D>()->setSize({3000, 40});
    g->addComponent<Vandal>()->seed = uint32_t(seed);
    // A Ref turns false once its object is destroyed, so pieces removed inside reports can be
    // noticed here without a dangling pointer.
    std::vector<Ref<GameObject>> live;
    for (int frame = 0; frame < 400; ++frame) {
        for (int k = 0; k < 3; ++k) {
            GameObject* parent = nullptr;
            // The integer range must leave out its upper bound, since live.size() is the limit for
            // an index. So range(0, 4) == 0 is one chance in four.
            if (!live.empty() && rng.range(0, 4) == 0) parent = live[size_t(rng.range(0, int(live.size())))].get();
            GameObject* go = GameObject::create("Piece", parent);
            go->transform()->setPosition({rng.range(-500.f, 500.f), rng.range(-100.f, 300.f), 0});
            go->setLayer(rng.range(0, 20));
            auto* rb = go->addComponent<Rigidbody2D>();
            if (rng.range(0, 3) == 0) rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
            switch (rng.range(0, 3)) {
            case 0: go->addComponent<BoxCollider2D>()->setSize({rng.range(1.f, 80.f), rng.range(1.f, 80.f)}); break;
            // The radius range starts at 0, so almost vanishing circles are part of the mix.
            case 1: go->addComponent<CircleCollider2D>()->setRadius(rng.range(0.f, 40.f)); break;
            default: go->addComponent<CapsuleCollider2D>()->setSize({rng.range(1.f, 40.f), rng.range(1.f, 90.f)}); break;
            }
            // Half the pieces become triggers, so both the trigger and the collision callbacks get
            // work.
            if (rng.range(0, 2) == 0) go->getComponent<Collider2D>()->setIsTrigger(true);
            if (rng.range(0, 3) == 0) go->addComponent<Vandal>()->seed = uint32_t(frame * 7 + k);
            // The parent may have lost its body to an earlier change, so it is checked before a
            // joint is tied to it.
            if (parent && parent->getComponent<Rigidbody2D>() && rng.range(0, 2) == 0) {
                auto* j = go->addComponent<HingeJoint2D>();
                j->setConnectedBody(parent->getComponent<Rigidbody2D>());
                j->setLimits({-30, 30});
                j->setUseLimits(true);
                j->setBreakForce(rng.range(100.f, 5000.f));
            }
            if (!live.empty() && rng.range(0, 3) == 0) {
                GameObject* other = live[size_t(rng.range(0, int(live.size())))].get();
                if (other && other->getComponent<Collider2D>())
                    Physics2D::ignoreCollision(go->getComponent<Collider2D>(), other->getComponent<Collider2D>());
            }
            // Added last, so a piece cannot be drawn above as its own parent or ignore partner.
            live.emplace_back(go);
        }
        // And from outside the reports, between steps.
        for (int k = 0; k < 2 && !live.empty(); ++k) {
            GameObject* go = live[size_t(rng.range(0, int(live.size())))].get();
            // The object may have been destroyed since the list was last pruned.
            if (!go) continue;
            switch (rng.range(0, 6)) {
            case 0: destroy(go); break;
            case 1: go->setActive(!go->activeSelf()); break;
            // A negative x mirrors the piece and its colliders; values near 0 squash them almost
            // flat.
            case 2: go->transform()->setLocalScale({rng.range(-2.f, 2.f), rng.range(0.5f, 2.f), 1}); break;
            case 3: go->setParent(nullptr); break;
            case 4: if (auto* rb = go->getComponent<Rigidbody2D>()) destroy(rb); break;
            default: go->transform()->setPosition({rng.range(-500.f, 500.f), 200, 0}); break;
            }
        }
        engine.runFrames(1);
        if (frame % 50 == 0) {
            Physics2D::raycastAll({-600, 0}, {1, 0}, 1200, Physics2D::AllLayers);
            Physics2D::overlapCircleAll({0, 0}, 300);
        }
        // Pruned after the frame, so reports and outside changes are both covered and later draws
        // pick from objects that still exist.
        live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<GameObject>& r) { return !r; }), live.end());
    }
    // Every body Box2D still holds belongs to a live component (plus the world's anchor).
    size_t bodies = 0;
    for (auto* rb : GameObject::findObjectsOfType<Rigidbody2D>(true)) bodies += rb->body() != nullptr;
    size_t standalone = 0;
    // A collider with a fixture but no rigidbody accounts for one body of its own, as the ground
    // does.
    for (auto* c : GameObject::findObjectsOfType<Collider2D>(true))
        standalone += c->fixture() && !c->attachedRigidbody();
    // With the ground and two pieces that hold bodies, the count is 1 + 2 + 1 = 4. A higher number
    // means a leaked body, a lower one a component pointing at a body the world has dropped.
    EXPECT_EQ(PhysicsWorld::get().bodyCount(), 1 + bodies + standalone) << "seed " << seed;
}

TEST(PhysicsChurn, RandomChangesInsideAndOutsideReportsStayConsistent) {
    Log::setConsoleEnabled(false);
    for (uint64_t seed : {5u, 11u, 23u, 42u, 77u}) churn(seed);
}

} // namespace
