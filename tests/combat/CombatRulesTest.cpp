// The arithmetic of aiming and flight, and the joint aspect text form.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/ArrowController.h"
#include "combat/DragConsoleController.h"
#include "combat/FigureRig.h"
#include "combat/JointUtility.h"
#include "combat/LineDrawer.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Checks results against values worked out by hand, some through static functions that need no
// scene and some through components on objects built in code. Where a component does its work over
// frames, the test builds the objects, sets the fields, steps the engine and only then reads the
// outcome. Removal is handled the same way, with a step between destroying an arrow and looking
// for its collider. The rig test instead keeps its figure inactive until the joints and the
// picture are in place, because activation is what triggers the work.
class CombatRulesTest : public test::EngineTest {};

// The result is origin minus param, wrapped into -180 up to but not including 180. For 350 and 10
// the difference is -340, which wraps to 20. For 0 and 180 it is exactly 180, which must come out
// as -180. The -720 case gives 730, so a single correction by 360 would not be enough.
TEST(OffsetOfAngle, WrapsIntoHalfOpenRange) {
    struct Case {
        float param, origin, want;
    } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, -180}, {0, 0, 0}, {90, 45, -45}, {-720, 10, 10}};
    for (auto c : cases) EXPECT_FLOAT_EQ(ArrowController::offsetOfAngle(c.param, c.origin), c.want) << c.param << " " << c.origin;
}

TEST_F(CombatRulesTest, AngleToSpeedHasNoSolutionStraightUpAndClampsAtMaxForce) {
    GameObject* go = GameObject::createRect("Arrow");
    go->rectTransform()->setSizeDelta({100, 12});
    go->addComponent<Rigidbody2D>();
    auto* a = go->addComponent<ArrowController>();
    step();
    // A vertical launch has no sideways speed, so no force reaches a target 300 units to either
    // side. 270 is the same direction as -90 and must give the same answer. Callers have to test
    // for NaN, since ordinary comparisons with it are false.
    for (float angle : {90.f, -90.f, 270.f})
        for (float x : {300.f, -300.f}) EXPECT_TRUE(std::isnan(a->angleToSpeedToDestination(angle, {x, 0, 0}))) << angle << " " << x;
    EXPECT_TRUE(std::isnan(a->angleToSpeedToDestination(30, {NAN, 0, 0})));
    // A target behind the launch direction cannot be reached at this angle.
    EXPECT_TRUE(std::isnan(a->angleToSpeedToDestination(45, {-400, 0, 0})));
    // 45 degrees over flat ground at range R needs sqrt(g R) = 400 for R = 400 under g = 400.
    EXPECT_NEAR(a->angleToSpeedToDestination(45, {400, 0, 0}), 400, 1);
    a->gravityScale = 4; // the speed is divided by sqrt(gravityScale) to undo the launch multiplier
    // Range 2500 needs sqrt(400 * 2500) = 1000 even at scale 1, which is over this limit. The
    // limit is applied before the division, giving 800 / sqrt(4) = 400; limiting after the
    // division would not give 400.
    a->maxForce = 800;
    EXPECT_NEAR(a->angleToSpeedToDestination(45, {2500, 0, 0}), 400, 1);
}

TEST_F(CombatRulesTest, ArrowNeverTouchesObjectsWithAnIgnoredTagButDoesTouchOthers) {
    GameObject* wall = GameObject::createRect("Wall");
    wall->setTag("Boundary");
    auto* wallBox = wall->addComponent<BoxCollider2D>();
    GameObject* post = GameObject::createRect("Post");
    auto* postBox = post->addComponent<BoxCollider2D>();
    GameObject* go = GameObject::createRect("Arrow");
    go->addComponent<Rigidbody2D>();
    auto* own = go->addComponent<BoxCollider2D>();
    auto* a = go->addComponent<ArrowController>();
    a->ignoreTags = {"Boundary"};
    step();
    EXPECT_TRUE(Physics2D::getIgnoreCollision(own, wallBox));
    EXPECT_FALSE(Physics2D::getIgnoreCollision(own, postBox));
    // Every live arrow's colliders are listed, and leave the list with their arrow.
    auto listed = [&] {
        // After the arrow is destroyed, own is only compared as an address here and must not be
        // dereferenced.
        for (auto& r : ArrowController::arrowsCollider())
            if (r.get() == own) return true;
        return false;
    };
    EXPECT_TRUE(listed());
    EXPECT_EQ(a->status, ArrowController::ArrowStatus::idle);
    EXPECT_FALSE(a->rigidBody->simulated());
    destroy(go);
    step();
    EXPECT_FALSE(listed());
}

TEST_F(CombatRulesTest, RecordKeepsTheLastThreeSnapshotsOldestFirst) {
    GameObject* go = GameObject::create("Tracked");
    ArrowController::TransformRecord r(3, go->transform());
    // Four updates go into a record of three, so the snapshot at x = 1 has to drop out and index 0
    // becomes x = 2.
    for (float x : {1.f, 2.f, 3.f, 4.f}) {
        go->transform()->setPosition({x, 0, 0});
        r.updateRecord();
    }
    ASSERT_EQ(r.statuses.size(), 3u);
    EXPECT_FLOAT_EQ(r.statuses[0].position.x, 2);
    EXPECT_FLOAT_EQ(r.statuses[1].position.x, 3);
    EXPECT_FLOAT_EQ(r.statuses[2].position.x, 4);
}

// A factor above 0.1 means the arrow sticks. At the full speed of 800 the change from sticking to
// bouncing lies between 30 and 40 degrees off the nose, while half speed straight on still sticks.
TEST_F(CombatRulesTest, PenetrationFactorDecidesStickOrBounce) {
    struct Case {
        float speed, angle;
        bool sticks;
    } cases[] = {{800, 0, true}, {800, 30, true}, {800, 40, false}, {400, 0, true}};
    for (auto c : cases)
        EXPECT_EQ(ArrowController::penetrationFactor(c.speed, c.angle, 800) > 0.1f, c.sticks) << c.speed << " " << c.angle;
}

TEST_F(CombatRulesTest, DragLengthsAndDirectionsGiveForcesAndAngles) {
    GameObject* go = GameObject::createRect("Console");
    auto* c = go->addComponent<DragConsoleController>();
    // Force grows linearly between drag lengths 50 and 300 and is clamped outside them, so length
    // 100 gives (100 - 50) / 250 = 0.2. The angle is a fraction of the range -50.1 to 49.9:
    // straight right gives 50.1 / 100 = 0.501, and straight up or down clamps to 1 or 0.
    struct Case {
        Vec2 d;
        float force01, angle01;
    } cases[] = {{{49, 0}, 0, 0.501f}, {{50, 0}, 0, 0.501f}, {{300, 0}, 1, 0.501f}, {{400, 0}, 1, 0.501f},
                 {{0, 100}, 0.2f, 1}, {{0, -100}, 0.2f, 0}};
    for (auto k : cases) {
        auto [f, a] = c->forceAndAngle(k.d);
        EXPECT_NEAR(f, k.force01, 1e-3) << k.d.x << "," << k.d.y;
        EXPECT_NEAR(a, k.angle01, 1e-3) << k.d.x << "," << k.d.y;
    }
    auto [lo, hi] = c->angleLimits();
    EXPECT_FLOAT_EQ(lo + (hi - lo) * 1, 49.9f);
    EXPECT_FLOAT_EQ(lo, -50.1f);
}

TEST(JointUtility, TextRoundTripSkipsBlankAndMalformedLines) {
    JointUtility::StickmanJoint a;
    a.name = "Elbow";
    a.useLimit = true;
    a.limitMin = -30;
    a.limitMax = 120;
    // Infinity has no literal in standard JSON, so this value checks that the text form carries it
    // there and back.
    a.maxMotorTorque = INFINITY;
    JointUtility::StickmanJoint b = a;
    b.name = "Knee";
    b.useMotor = true;
    b.motorSpeed = 45;
    b.breakForce = 900;
    std::string text = JointUtility::toJson(std::vector{a, b});
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.find("{\"name\":\"Elbow\",\"useMotor\":false,\"useLimit\":true,\"motorSpeed\""), 0u);
    size_t nl = text.find('\n');
    // Puts four lines between the two good ones: an empty one, one of spaces, one that does not
    // parse, and one that parses but has only a name. The last must be dropped too, not filled up
    // with defaults.
    std::string spaced = text.substr(0, nl + 1) + "\n   \n{not json}\n{\"name\":\"Half\"}\n" + text.substr(nl + 1);
    LogCapture log;
    auto back = JointUtility::fromJson(spaced);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], a);
    EXPECT_EQ(back[1], b);
    EXPECT_TRUE(std::isinf(back[0].maxMotorTorque));
    EXPECT_TRUE(log.contains("skipped"));
}

// A limb whose picture is turned -30 degrees: limits are drawn against the picture.
TEST_F(CombatRulesTest, RigShiftsLimitsByThePictureRotationAndRecordsThemAsNormal) {
    GameObject* fig = GameObject::createRect("Stickman");
    fig->setActive(false);
    GameObject* hip = GameObject::createRect("Hip", fig);
    auto* hipRb = hip->addComponent<Rigidbody2D>();
    GameObject* arm = GameObject::createRect("Arm", hip);
    arm->addComponent<Rigidbody2D>();
    auto* j = arm->addComponent<HingeJoint2D>();
    j->setConnectedBody(hipRb);
    j->setLimits({-10, 40});
    GameObject* pic = GameObject::createRect(FigureRig::colliderName, arm);
    // The picture's angle is added to both limits: -10 - 30 = -40 and 40 - 30 = 10.
    pic->transform()->setLocalEulerZ(-30);
    auto* gen = fig->addComponent<FigureRig>();
    fig->setActive(true);
    EXPECT_FLOAT_EQ(j->limits().min, -40);
    EXPECT_FLOAT_EQ(j->limits().max, 10);
    ASSERT_EQ(gen->aspects["normal"].size(), 1u);
    EXPECT_FLOAT_EQ(gen->aspects["normal"][0].limitMin, -40);

    LogCapture log;
    // An unknown aspect is reported through the return value and an error in the log, so a caller
    // can go on.
    EXPECT_FALSE(gen->applyAspect("missing"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Wrong Aspect \"name\" at applyAspect"));

    // A mirrored figure rebuilt for the ragdoll gets (-max, -min).
    fig->transform()->setLocalScale({-1, 1, 1});
    gen->resetHingeJoint2D();
    step();
    // The joints are fetched again because the rebuild may replace them, and exactly one must
    // remain after the step. The recorded pair -40 and 10, negated and swapped, is -10 and 40,
    // which happens to equal the limits first set.
    auto joints = arm->getComponents<HingeJoint2D>();
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_FLOAT_EQ(joints[0]->limits().min, -10);
    EXPECT_FLOAT_EQ(joints[0]->limits().max, 40);
}

TEST_F(CombatRulesTest, BowStringRunsFromEachTipToThePullPoint) {
    // A turned, scaled bow inside a turned hand; the pull point either beside the string or
    // deeper in the bow, which takes the long way through world space.
    for (bool nestedCenter : {false, true}) {
        GameObject* hand = GameObject::createRect("Hand");
        hand->transform()->setLocalEulerZ(25);
        GameObject* bow = GameObject::createRect("Bow", hand);
        bow->transform()->setLocalPosition({30, -12, 0});
        bow->transform()->setLocalEulerZ(80);
        // The negative x scale mirrors the bow, so angles and lengths cannot simply be added up
        // through the parents.
        bow->transform()->setLocalScale({-1.5f, 1.5f, 1});
        GameObject* tipA = GameObject::createRect("TipA", bow);
        tipA->transform()->setLocalPosition({22, 54, 0});
        GameObject* tipB = GameObject::createRect("TipB", bow);
        tipB->transform()->setLocalPosition({22, -54, 0});
        GameObject* holder = nestedCenter ? GameObject::createRect("Grip", bow) : bow;
        holder->transform()->setLocalPosition(nestedCenter ? Vec3{5, 3, 0} : holder->transform()->localPosition());
        GameObject* nock = GameObject::createRect("Nock", holder);
        nock->transform()->setLocalPosition({40, 4, 0});
        GameObject* string = GameObject::createRect("String", bow);
        string->transform()->setLocalPosition({3, 1, 0});
        string->transform()->setLocalEulerZ(10);
        auto* l1 = GameObject::createRect("Line1", string)->rectTransform();
        auto* l2 = GameObject::createRect("Line2", string)->rectTransform();
        auto* drawer = string->addComponent<LineDrawer>();
        drawer->point1 = tipA->transform();
        drawer->point2 = tipB->transform();
        drawer->center = nock->transform();
        step();
        // Brings a world position into the string's own space, the space in which the two line
        // objects are placed.
        auto local = [&](GameObject* g) { return string->transform()->inverseTransformPoint(g->transform()->position()).xy(); };
        auto expectSegment = [&](RectTransform* line, GameObject* from) {
            Vec2 p = local(from), d = local(nock) - p;
            EXPECT_NEAR(line->localPosition().x, p.x, 1e-3f) << nestedCenter;
            EXPECT_NEAR(line->localPosition().y, p.y, 1e-3f) << nestedCenter;
            EXPECT_NEAR(line->rect().width, d.length(), 1e-3f) << nestedCenter;
            // Comparing through the cosine accepts angles that differ by whole turns, such as -170
            // and 190. The tolerance of 1e-5 allows about a quarter of a degree.
            EXPECT_NEAR(std::cos((line->localEulerZ() - std::atan2(d.y, d.x) * 57.29578f) / 57.29578f), 1, 1e-5f);
        };
        expectSegment(l1, tipA);
        expectSegment(l2, tipB);

        // Reset moves the pull point itself to the middle between the tips, and the line must
        // follow it on the next step.
        drawer->reset();
        step();
        Vec2 mid = (tipA->transform()->position().xy() + tipB->transform()->position().xy()) * 0.5f;
        EXPECT_NEAR(Vec2::distance(nock->transform()->position().xy(), mid), 0, 1e-3f) << nestedCenter;
        expectSegment(l1, tipA);
        destroy(hand);
        step();
    }
}

} // namespace
