/*
 * Checks that the physics repeats exactly: the same scene is built and stepped twice, and every
 * position and angle read along the way is folded into a hash. runScene() makes its own engine, so
 * the second run starts afresh. It also reports how far the farthest body travelled, because two
 * scenes in which nothing moved would hash alike too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "PhysicsTestSupport.h"
#include "platform/log/Log.h"

using namespace game;

namespace {

// Hashes the raw bits instead of the value, so a difference in the last place counts, and so does
// 0 against -0. Multiplying after the xor makes the order of the values matter.
uint64_t mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 0x100000001B3ull;
}

// The figure's limbs and the arrows each pass through their own kind, as in a match.
constexpr int kFigureLayer = 16;
constexpr int kArrowLayer = 9;

// A fallen figure, a volley of arrows into it and a ground, stepped 600 times.
uint64_t runScene(float* farthest) {
    auto clock = std::make_shared<ManualClock>();
    EngineConfig cfg;
    cfg.clock = clock;
    Engine engine(cfg);
    PhysicsWorld::get().setGravity({0, -400});
    PhysicsLayers::ignoreLayerCollision(kFigureLayer, kFigureLayer);
    PhysicsLayers::ignoreLayerCollision(kArrowLayer, kArrowLayer);
    // Raw pointers are enough because the scene destroys nothing while it runs. The torso is made
    // first, so bodies[0] is the one the joints connect to.
    std::vector<Rigidbody2D*> bodies;

    GameObject* g = GameObject::create("Ground");
    g->transform()->setPosition({0, -300, 0});
    g->addComponent<BoxCollider2D>()->setSize({3000, 40});

    GameObject* figure = GameObject::create("Figure");
    figure->setLayer(kFigureLayer);
    figure->transform()->setPosition({300, 0, 0});
    struct Limb {
        const char* name;
        Vec2 at, size;
        float angle;
    } limbs[] = {{"Torso", {0, 0}, {20, 60}, 0},     {"Head", {0, 45}, {26, 26}, 0},    {"ArmL", {-20, 10}, {10, 40}, 30},
                 {"ArmR", {20, 10}, {10, 40}, -30},  {"LegL", {-8, -55}, {12, 50}, 10}, {"LegR", {8, -55}, {12, 50}, -10}};
    std::vector<GameObject*> parts;
    for (auto& l : limbs) {
        GameObject* go = GameObject::create(l.name, figure);
        go->setLayer(kFigureLayer);
        go->transform()->setLocalPosition({l.at, 0});
        go->transform()->setLocalEulerZ(l.angle);
        auto* rb = go->addComponent<Rigidbody2D>();
        auto* cap = go->addComponent<CapsuleCollider2D>();
        cap->setSize(l.size);
        bodies.push_back(rb);
        parts.push_back(go);
    }
    // Starts at 1 to skip the torso, which cannot be hinged to itself.
    for (size_t i = 1; i < parts.size(); ++i) {
        auto* j = parts[i]->addComponent<HingeJoint2D>();
        j->setConnectedBody(bodies[0]);
        // The head is 26 high, so -13 is its lower edge; the arms are 40 high, so 20 is their
        // upper end. On the 50 high legs it lies 5 below the top.
        j->setAnchor({0, i == 1 ? -13.f : 20.f});
        j->setLimits({-40, 40});
        j->setUseLimits(true);
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = i + 1; k < parts.size(); ++k)
            Physics2D::ignoreCollision(parts[i]->getComponent<Collider2D>(), parts[k]->getComponent<Collider2D>());

    for (int i = 0; i < 12; ++i) {
        GameObject* a = GameObject::create("Arrow");
        a->setLayer(kArrowLayer);
        a->transform()->setPosition({-400.f, -100.f + 20 * float(i), 0});
        // Close to the direction of flight: the velocity (560, 200) rises at about 19.7 degrees.
        a->transform()->setEulerZ(20);
        auto* rb = a->addComponent<Rigidbody2D>();
        rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        a->addComponent<BoxCollider2D>()->setSize({100, 6});
        rb->setVelocity({560, 200});
        bodies.push_back(rb);
    }
    // Taken after everything is placed and before the first step, so the distances measure
    // simulated motion only.
    std::vector<Vec2> starts;
    for (auto* rb : bodies) starts.push_back(rb->transform()->position().xy());
    uint64_t h = 0xCBF29CE484222325ull;
    for (int f = 0; f < 600; ++f) {
        engine.runFrames(1);
        // Six limbs and twelve arrows give 18 bodies with three values each, so 600 frames feed
        // 32400 floats into the hash.
        for (auto* rb : bodies) {
            h = mix(h, rb->position().x);
            h = mix(h, rb->position().y);
            h = mix(h, rb->rotation());
        }
    }
    *farthest = 0;
    // The loop above read the bodies; this one adds the final transforms, so what the game sees
    // has to match as well.
    for (size_t i = 0; i < bodies.size(); ++i) {
        Vec3 p = bodies[i]->transform()->position();
        h = mix(mix(mix(h, p.x), p.y), bodies[i]->transform()->eulerZ());
        *farthest = std::max(*farthest, Vec2::distance(p.xy(), starts[i]));
    }
    return h;
}

TEST(PhysicsDeterminism, TheSameSceneSteppedTwiceGivesTheSameHash) {
    Log::setConsoleEnabled(false);
    float moved1 = 0, moved2 = 0;
    uint64_t first = runScene(&moved1);
    uint64_t second = runScene(&moved2);
    EXPECT_EQ(first, second);
    EXPECT_GT(moved1, 100.f) << "the arrows really flew, so equal hashes mean equal motion";
    // Exact equality on purpose: a tolerance would hide the drift this looks for.
    EXPECT_EQ(moved1, moved2);
}

} // namespace
