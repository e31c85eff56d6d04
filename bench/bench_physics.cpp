// Per-step cost of the physics layer in a busy arena: 30 ragdolls of 12 limbs (one polygon
// each, 11 limited hinges, kept awake) with and without 200 fast arrows in flight.
// Prints "PhysicsRagdollsArrows: X ms" and "PhysicsRagdolls: Y ms" (median per step, the
// lowest of five runs), the bare Box2D step of the same scene beside them, and each as a
// multiple of its bare figure, so the layer's own share is visible.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"

#include <box2d/box2d.h>

using namespace game;

namespace {

constexpr int kFigures = 30;
constexpr int kArrows = 200;
constexpr int kWarmup = 60;
constexpr int kMeasured = 600;
constexpr float kDt = 1.f / 60.f;
// The game's enemy-figure and player-arrow layers: each passes through its own kind.
constexpr int kFigureLayer = 16;
constexpr int kArrowLayer = 9;

struct Limb {
    const char* name;
    int parent;   // index of the parent limb, -1 = the figure
    Vec2 local;   // position in the parent limb
    Vec2 size;
    float angle;  // local rotation, degrees
    Vec2 anchor;  // hinge anchor in this limb
    int shape;    // 0 box, 1 capsule, 2 circle
};

// Nested like the game's rigs: every limb hangs under the limb it is jointed to.
// Rect transforms, as the game's canvas rigs have.
const Limb kLimbs[12] = {
    {"Hip", -1, {0, 0}, {24, 16}, 0, {0, 0}, 0},
    {"Torso", 0, {0, 32}, {20, 50}, 0, {0, -25}, 1},
    {"Head", 1, {0, 40}, {26, 26}, 0, {0, -13}, 2},
    {"UpperArmL", 1, {-14, 18}, {10, 30}, 20, {0, 15}, 1},
    {"ForearmL", 3, {0, -28}, {9, 28}, -10, {0, 14}, 1},
    {"UpperArmR", 1, {14, 18}, {10, 30}, -20, {0, 15}, 1},
    {"ForearmR", 5, {0, -28}, {9, 28}, 10, {0, 14}, 1},
    {"ThighL", 0, {-7, -22}, {12, 34}, 8, {0, 17}, 1},
    {"ShinL", 7, {0, -32}, {11, 32}, -4, {0, 16}, 1},
    {"ThighR", 0, {7, -22}, {12, 34}, -8, {0, 17}, 1},
    {"ShinR", 9, {0, -32}, {11, 32}, 4, {0, 16}, 1},
    {"Bow", 4, {-6, -14}, {6, 60}, 0, {0, 0}, 0},
};

struct Arrow {
    GameObject* go;
    Rigidbody2D* rb;
};

void buildFigure(Vec2 at) {
    GameObject* figure = GameObject::createRect("Stickman");
    figure->setLayer(kFigureLayer);
    figure->transform()->setPosition({at, 0});
    std::vector<GameObject*> limbs;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    for (const Limb& s : kLimbs) {
        GameObject* parent = s.parent < 0 ? figure : limbs[size_t(s.parent)];
        GameObject* go = GameObject::createRect(s.name, parent);
        go->setLayer(kFigureLayer);
        go->transform()->setLocalPosition({s.local, 0});
        go->transform()->setLocalEulerZ(s.angle);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setSleepMode(RigidbodySleepMode2D::NeverSleep);
        Collider2D* c = nullptr;
        if (s.shape == 0) {
            auto* b = go->addComponent<BoxCollider2D>();
            b->setSize(s.size);
            c = b;
        } else if (s.shape == 1) {
            auto* cap = go->addComponent<CapsuleCollider2D>();
            cap->setSize(s.size);
            c = cap;
        } else {
            auto* circle = go->addComponent<CircleCollider2D>();
            circle->setRadius(s.size.x * 0.5f);
            c = circle;
        }
        limbs.push_back(go);
        bodies.push_back(rb);
        colliders.push_back(c);
    }
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t k = i + 1; k < colliders.size(); ++k) Physics2D::ignoreCollision(colliders[i], colliders[k]);
    for (size_t i = 1; i < limbs.size(); ++i) {
        auto* j = limbs[i]->addComponent<HingeJoint2D>();
        j->setConnectedBody(bodies[size_t(kLimbs[i].parent)]);
        j->setAnchor(kLimbs[i].anchor);
        j->setLimits({-50, 50});
        j->setUseLimits(true);
    }
}

// Volleys cross the upper arena; the ragdolls lie on the ground below them.
void launch(Arrow& a, Random& rng) {
    float y = rng.range(-20.f, 300.f);
    a.go->transform()->setPosition({-600.f, y, 0});
    Vec2 v{rng.range(500.f, 800.f), rng.range(0.f, 200.f)};
    a.go->transform()->setEulerZ(std::atan2(v.y, v.x) * mathf::Rad2Deg);
    a.rb->setVelocity(v);
    a.rb->setAngularVelocity(0);
}

void buildScene(bool arrows, std::vector<Arrow>& out, Random& rng) {
    PhysicsWorld::get().setGravity({0, -400});
    PhysicsLayers::ignoreLayerCollision(kFigureLayer, kFigureLayer);
    PhysicsLayers::ignoreLayerCollision(kArrowLayer, kArrowLayer);
    GameObject* ground = GameObject::createRect("Ground");
    ground->transform()->setPosition({0, -340, 0});
    ground->addComponent<BoxCollider2D>()->setSize({1400, 40});
    for (float x : {-660.f, 660.f}) {
        GameObject* wall = GameObject::createRect("Wall");
        wall->transform()->setPosition({x, 0, 0});
        wall->addComponent<BoxCollider2D>()->setSize({40, 720});
    }
    for (int i = 0; i < kFigures; ++i) {
        int row = i / 15, col = i % 15;
        buildFigure({-560.f + 80.f * float(col), -180.f + 220.f * float(row)});
    }
    if (!arrows) return;
    for (int i = 0; i < kArrows; ++i) {
        GameObject* go = GameObject::createRect("Arrow");
        go->setLayer(kArrowLayer);
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        go->addComponent<BoxCollider2D>()->setSize({100, 6});
        out.push_back({go, rb});
        launch(out.back(), rng);
        // Spread the volley over the arena so the measured steps see arrows everywhere.
        go->transform()->setPosition({rng.range(-600.f, 500.f), rng.range(-20.f, 300.f), 0});
    }
    PhysicsWorld::get().syncTransforms();
}

// Arrows that left, came down towards the fallen figures or stopped fly again, so the
// measured steps always have 200 arrows in the air.
void relaunch(std::vector<Arrow>& arrows, Random& rng, bool bareBox2D) {
    for (Arrow& a : arrows) {
        Vec2 p = a.rb->position();
        if (p.x > 600 || p.y < -80 || p.y > 700 || a.rb->velocity().sqrLength() < 200.f * 200.f) {
            launch(a, rng);
            if (!bareBox2D) continue;
            // Straight into Box2D, as the layer's sync would do.
            Vec2 q = a.go->transform()->position().xy() * physics::MetresPerUnit;
            a.rb->body()->SetTransform({q.x, q.y}, a.go->transform()->eulerZ() * mathf::Deg2Rad);
        }
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// bareBox2D: step the Box2D world directly, skipping the layer's sync, write-back and reports.
double run(bool arrows, bool bareBox2D) {
    auto clock = std::make_shared<ManualClock>();
    EngineConfig cfg;
    cfg.clock = clock;
    cfg.seed = 7;
    Engine engine(cfg);
    Random rng(11);
    std::vector<Arrow> list;
    buildScene(arrows, list, rng);
    PhysicsWorld& world = PhysicsWorld::get();
    world.fixedStep(kDt); // lets the layer pick its settings (continuous sweeps only with arrows)
    std::vector<double> times;
    times.reserve(kMeasured);
    for (int i = 0; i < kWarmup + kMeasured; ++i) {
        relaunch(list, rng, bareBox2D);
        auto t0 = std::chrono::steady_clock::now();
        if (bareBox2D) world.box2d().Step(kDt, world.velocityIterations, world.positionIterations);
        else world.fixedStep(kDt);
        auto t1 = std::chrono::steady_clock::now();
        if (i >= kWarmup) times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    if (std::getenv("BENCH_PHYSICS_VERBOSE")) {
        int touching = 0;
        for (b2Contact* c = world.box2d().GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
        std::fprintf(stderr, "bodies %d joints %d contacts %d touching %d\n", world.box2d().GetBodyCount(),
                     world.box2d().GetJointCount(), world.box2d().GetContactCount(), touching);
    }
    return median(times);
}

} // namespace

// The shared machine's neighbours only ever add time, and they come and go: the layer's runs
// and the bare ones take turns, so both see the same machine, and each keeps its quietest median.
struct Figures {
    double arrows = 1e9, ragdolls = 1e9, bareArrows = 1e9, bareRagdolls = 1e9;
};

Figures quietest(int rounds) {
    Figures f;
    for (int i = 0; i < rounds; ++i) {
        f.arrows = std::min(f.arrows, run(true, false));
        f.bareArrows = std::min(f.bareArrows, run(true, true));
        f.ragdolls = std::min(f.ragdolls, run(false, false));
        f.bareRagdolls = std::min(f.bareRagdolls, run(false, true));
    }
    return f;
}

int main() {
    Log::setConsoleEnabled(false);
    if (const char* only = std::getenv("BENCH_PHYSICS_ONLY")) {
        // Profiling aid: one run, e.g. BENCH_PHYSICS_ONLY=arrows-bare.
        std::string o = only;
        std::printf("%s: %.3f ms\n", only, run(o.find("arrows") != std::string::npos, o.find("bare") != std::string::npos));
        return 0;
    }
    Figures f = quietest(5);
    std::printf("PhysicsRagdollsArrows: %.3f ms\n", f.arrows);
    std::printf("PhysicsRagdolls: %.3f ms\n", f.ragdolls);
    std::printf("PhysicsRagdollsArrowsBox2DOnly: %.3f ms\n", f.bareArrows);
    std::printf("PhysicsRagdollsBox2DOnly: %.3f ms\n", f.bareRagdolls);
    // Our layer's cost as a multiple of the bare step (goal: at most 1.1).
    std::printf("PhysicsRagdollsArrowsOverBox2D: %.3f x\n", f.arrows / f.bareArrows);
    std::printf("PhysicsRagdollsOverBox2D: %.3f x\n", f.ragdolls / f.bareRagdolls);
    return 0;
}
