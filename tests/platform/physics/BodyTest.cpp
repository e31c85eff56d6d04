/*
 * Checks how rigid bodies, colliders and joints behave in canvas units, and how they stay in step
 * with the transforms of their game objects. Each test builds objects in the fixture's world,
 * advances it in steps of a sixtieth of a second and compares the results with hand-worked values.
 * Data flows both ways: a step picks up transforms changed by hand, then writes the simulated pose
 * back. The later fixtures cover that exchange under mirrored, reparented and nested objects, and
 * the cleanup when a scene is reloaded.
 */
#include <box2d/box2d.h>

#include "PhysicsTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class BodyTest : public PhysicsTest {};

// Reads the transform and not the body, so an expectation on it also covers the write-back after a
// step.
Vec2 pos(GameObject* go) { return go->transform()->position().xy(); }

TEST_F(BodyTest, UnitsGravityMassAndImpulsesAreInCanvasUnits) {
    GameObject* faller = dynamicBox("Faller", {0, 0});
    auto* rb = faller->getComponent<Rigidbody2D>();
    step(60);
    EXPECT_NEAR(rb->velocity().y, -400, 2) << "one second of the default gravity";
    // Velocity is updated before position in each step, so the fall is 400/3600 times (1 + 2 + ...
    // + 60), about 203.3 units. That is the textbook 200 stretched by 61/60.
    EXPECT_NEAR(pos(faller).y, -0.5f * 400 * (61.f / 60.f), 8);
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -400}));

    GameObject* pushed = dynamicBox("Pushed", {0, 500});
    auto* p = pushed->getComponent<Rigidbody2D>();
    p->setGravityScale(0);
    p->setMass(2);
    EXPECT_NEAR(p->mass(), 2, 1e-4f);
    // An impulse changes the velocity at once, with no step needed: 100 on 2 kg gives 50 units/s,
    // and the 30 steps after it cover 25 units.
    p->addForce({100, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(p->velocity().x, 50, 1e-3f);
    step(30);
    EXPECT_NEAR(pos(pushed).x, 25, 1);
    // Auto mass: density in kg per square metre, and 100 x 100 units is one square metre.
    GameObject* heavy = dynamicBox("Heavy", {300, 500}, {100, 100});
    auto* h = heavy->getComponent<Rigidbody2D>();
    heavy->getComponent<Collider2D>()->setDensity(2);
    h->setUseAutoMass(true);
    EXPECT_NEAR(h->mass(), 2, 1e-3f);
    EXPECT_NEAR(h->inertia(), 2 * (100.f * 100 + 100 * 100) / 12, 1) << "a box's m (w^2 + h^2) / 12, in units";
    // A continuous force lasts one step: 600 units/s^2 for 1/60 s on 2 kg.
    p->addForce({1200, 0});
    step(1);
    // The force adds 600/60 = 10 units/s to the 50 left from the impulse.
    EXPECT_NEAR(p->velocity().x, 60, 0.1f);
}

TEST_F(BodyTest, AnImpulseGivenBeforeTheBodyExistsActsLikeOneGivenAfter) {
    world().setGravity({0, 0});
    // Auto mass: the body only knows what it weighs once its collider has joined it.
    auto make = [](const char* name, Vec2 at, bool active) {
        GameObject* go = GameObject::create(name);
        // Deactivated before the components are added, so no body is made for it; the assertion on
        // a null body below relies on this order.
        go->setActive(active);
        go->transform()->setPosition({at, 0});
        go->addComponent<Rigidbody2D>()->setUseAutoMass(true);
        go->addComponent<BoxCollider2D>()->setSize({100, 100});
        return go->getComponent<Rigidbody2D>();
    };
    Rigidbody2D* now = make("Now", {0, 0}, true);
    Rigidbody2D* later = make("Later", {0, 300}, false);
    ASSERT_EQ(later->body(), nullptr);
    // The same push on the top edge of each.
    now->addForceAtPosition({100, 0}, {0, 50}, ForceMode2D::Impulse);
    // The point is in world space: 350 is 50 above this box's centre at 300, the same lever arm as
    // 50 is for the box at the origin.
    later->addForceAtPosition({100, 0}, {0, 350}, ForceMode2D::Impulse);
    // Activation creates the body, and only then can the impulse that was held back be applied,
    // with the mass and inertia its collider gives it.
    later->gameObject()->setActive(true);
    ASSERT_NE(later->body(), nullptr);
    step(1);
    EXPECT_NEAR(now->velocity().x, 100, 1e-2f) << "1 kg";
    // The push has a lever arm of 50, so its angular impulse is -5000; over an inertia of 20000/12
    // that is -3 radians, or about -172 degrees, per second.
    EXPECT_LT(now->angularVelocity(), -100) << "a push above the centre turns it clockwise";
    EXPECT_NEAR(later->velocity().x, now->velocity().x, 1e-2f);
    EXPECT_NEAR(later->angularVelocity(), now->angularVelocity(), 0.5f);
}

TEST_F(BodyTest, MovingAnObjectByHandTeleportsItsBody) {
    GameObject* b = dynamicBox("B", {0, 0});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({60, 0});
    step(30);
    EXPECT_NEAR(pos(b).x, 30, 0.5f);
    b->transform()->setPosition({-400, 100, 0});
    step(1);
    // One step at 60 units/s adds 1 to -400. A body that had ignored the move would be near 31.
    EXPECT_NEAR(rb->position().x, -399, 0.1f) << "continues from the new place with its velocity";
    EXPECT_NEAR(pos(b).y, 100, 0.01f);

    // Static colliders follow their transform too.
    GameObject* wall = box("Wall", {300, 0}, {20, 400});
    wall->transform()->setPosition({500, 0, 0});
    step(1);
    // The ray meets the left face, 10 short of the wall's centre at 500; a collider left behind
    // would answer 290.
    EXPECT_NEAR(Physics2D::raycast({0, 0}, {1, 0}).point.x, 490, 0.5f);

    // A parent moved by hand carries a child body.
    GameObject* holder = GameObject::create("Holder");
    GameObject* child = dynamicBox("Child", {0, -300});
    child->setParent(holder);
    child->getComponent<Rigidbody2D>()->setGravityScale(0);
    holder->transform()->setPosition({200, 0, 0});
    step(1);
    // The child was at x 0 under a holder at the origin, so moving the holder by 200 must move the
    // body by the same amount although nobody touched the child itself.
    EXPECT_NEAR(child->getComponent<Rigidbody2D>()->position().x, 200, 0.01f);
}

TEST_F(BodyTest, KinematicBodiesPushAndFollowTheirVelocity) {
    static const RigidbodyType2D kin = RigidbodyType2D::Kinematic;
    GameObject* pusher = box("Pusher", {-100, 0}, {40, 40}, &kin);
    GameObject* ball = dynamicBox("Ball", {0, 0});
    ball->getComponent<Rigidbody2D>()->setGravityScale(0);
    pusher->getComponent<Rigidbody2D>()->setVelocity({120, 0});
    step(60);
    // 120 units/s for one second, starting from -100.
    EXPECT_NEAR(pos(pusher).x, 20, 0.5f) << "kinematic velocity moves its transform";
    // The pusher's right face ends near 40 and the ball is a box with a half width of 20, so its
    // centre is pushed to about 60 or further.
    EXPECT_GT(pos(ball).x, 30) << "and pushes what is in the way";
    EXPECT_NEAR(pos(ball).y, 0, 1);
}

TEST_F(BodyTest, FrozenConstraintsHoldTheirAxes) {
    GameObject* xFrozen = dynamicBox("X", {0, 0});
    auto* rx = xFrozen->getComponent<Rigidbody2D>();
    // Gravity stays on for this one, so the test shows that freezing x leaves y free.
    rx->setConstraints(FreezePositionX);
    rx->setVelocity({300, 0});
    GameObject* spin = dynamicBox("Spin", {300, 0});
    auto* rs = spin->getComponent<Rigidbody2D>();
    rs->setGravityScale(0);
    rs->setFreezeRotation(true);
    GameObject* all = dynamicBox("All", {-300, 0});
    auto* ra = all->getComponent<Rigidbody2D>();
    // Gravity is not switched off here either: the constraint has to hold against gravity, a set
    // velocity and the repeated force together.
    ra->setConstraints(FreezeAll);
    ra->setVelocity({100, 100});
    for (int i = 0; i < 30; ++i) {
        // A continuous push is used up by one step, so it has to be given again before each one.
        rs->addTorque(5000);
        ra->addForce({500, 500});
        step(1);
    }
    EXPECT_NEAR(pos(xFrozen).x, 0, 1e-3f);
    // Half a second of free fall is about 52 units.
    EXPECT_LT(pos(xFrozen).y, -40) << "y still falls";
    EXPECT_NEAR(rs->rotation(), 0, 1e-3f);
    EXPECT_NEAR(spin->transform()->eulerZ(), 0, 1e-3f);
    EXPECT_NEAR(pos(all).x, -300, 1e-3f);
    EXPECT_NEAR(pos(all).y, 0, 1e-3f);
    // Unfrozen again, the torque turns it.
    rs->setConstraints(ConstraintsNone);
    rs->addTorque(5000);
    step(10);
    EXPECT_GT(std::fabs(rs->angularVelocity()), 1);
}

TEST_F(BodyTest, DisabledOrInactiveBodiesAndCollidersLeaveTheSimulation) {
    ground();
    GameObject* paused = dynamicBox("Paused", {-200, 0});
    GameObject* noCollider = dynamicBox("NoCollider", {200, 0});
    paused->setActive(false);
    noCollider->getComponent<Collider2D>()->setEnabled(false);
    step(120);
    EXPECT_EQ(pos(paused), (Vec2{-200, 0}));
    // Two seconds without a contact take it some 800 units down, far below the ground's top at
    // -200.
    EXPECT_LT(pos(noCollider).y, -250) << "falls through the ground without its collider";
    paused->setActive(true);
    step(120);
    // The ground's top at -200 plus half of the 40-unit box.
    EXPECT_NEAR(pos(paused).y, -180, 2);

    GameObject* off = dynamicBox("Off", {0, 0});
    // Disabling the body component takes its collider out as well: the box neither falls nor
    // answers the point query at its own centre.
    off->getComponent<Rigidbody2D>()->setEnabled(false);
    step(30);
    EXPECT_EQ(pos(off), (Vec2{0, 0}));
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
}

TEST_F(BodyTest, StaticToDynamicSwitchLetsAPosedFigureFallFromWhereItStood) {
    static const RigidbodyType2D stat = RigidbodyType2D::Static;
    GameObject* figure = GameObject::create("Figure");
    GameObject* torso = box("Torso", {0, 0}, {20, 60}, &stat, figure);
    GameObject* arm = box("Arm", {0, 0}, {40, 10}, &stat, torso);
    auto* hinge = arm->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(torso->getComponent<Rigidbody2D>());
    hinge->setAnchor({-20, 0});
    // The hinge stays off while the limbs are posed by hand and is switched on only after both
    // bodies have become dynamic.
    hinge->setEnabled(false);
    // The two shapes overlap, so without this pair being ignored their contact would push the
    // limbs apart as soon as they turn dynamic.
    Physics2D::ignoreCollision(torso->getComponent<Collider2D>(), arm->getComponent<Collider2D>());
    // "Animation" poses the static limbs for a few frames.
    for (int i = 1; i <= 5; ++i) {
        // Ends at x = 100 + 10 * 5 = 150, which the check on the torso below expects.
        figure->transform()->setPosition({100.f + 10 * i, 50, 0});
        arm->transform()->setLocalPosition({30, 20, 0});
        arm->transform()->setLocalEulerZ(10.f * i);
        step(1);
    }
    Vec2 armBefore = pos(arm);
    Vec2 torsoBefore = pos(torso);
    EXPECT_NEAR(torsoBefore.x, 150, 1e-3f);
    torso->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Dynamic);
    arm->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Dynamic);
    hinge->setEnabled(true);
    step(1);
    // The first dynamic step may move the limbs by less than a unit per axis; a larger jump would
    // mean the bodies had missed the pose set through the transforms.
    EXPECT_NEAR(pos(torso).x, torsoBefore.x, 1);
    EXPECT_NEAR(pos(torso).y, torsoBefore.y, 1);
    EXPECT_NEAR(pos(arm).x, armBefore.x, 1);
    EXPECT_NEAR(pos(arm).y, armBefore.y, 1);
    step(30);
    EXPECT_LT(pos(torso).y, torsoBefore.y - 40);
    // The hinge keeps the arm's end on the torso.
    Vec2 armEnd = arm->transform()->transformPoint({-20, 0, 0}).xy();
    Vec2 anchorOnTorso = torso->transform()->transformPoint(Vec3(hinge->connectedAnchor(), 0)).xy();
    // Both ends of the hinge are mapped to world space through the transforms, so a gap would show
    // either a slack joint or a bad write-back.
    EXPECT_LT((armEnd - anchorOnTorso).length(), 2);
}

TEST_F(BodyTest, ChildCollidersJoinTheBodyAboveAndRebuildWhenScaled) {
    GameObject* arrow = dynamicBox("Arrow", {0, 0}, {10, 10});
    auto* rb = arrow->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    GameObject* tip = GameObject::create("Tip", arrow);
    tip->transform()->setLocalPosition({50, 0, 0});
    auto* tipCol = tip->addComponent<BoxCollider2D>();
    tipCol->setSize({20, 4});
    EXPECT_EQ(tipCol->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliders().size(), 2u);
    EXPECT_NEAR(rb->mass(), 1, 1e-4f) << "mass is the body's, not the shapes' area";
    // With drag gone, 90 degrees per second for 60 steps is a clean quarter turn.
    rb->setAngularDrag(0);
    rb->setAngularVelocity(90);
    step(60);
    // A quarter turn later (about the centre of mass) the tip points up from the arrow's origin.
    EXPECT_NEAR(rb->rotation(), 90, 1);
    // The body turns about its centre of mass, which lies between the arrow and its tip, so the
    // arrow's own origin moves too. Taking the difference cancels that shift.
    Vec2 rel = tip->transform()->position().xy() - arrow->transform()->position().xy();
    EXPECT_NEAR(rel.x, 0, 1);
    EXPECT_NEAR(rel.y, 50, 1);
    EXPECT_EQ(Physics2D::overlapPoint(tip->transform()->position().xy()), tipCol);
    rb->setAngularVelocity(0);
    // The giant arrow: 2.5 times the size, shapes follow.
    arrow->transform()->setLocalScale({2.5f, 2.5f, 1});
    step(1);
    Vec2 farTip = arrow->transform()->transformPoint({58, 0, 0}).xy();
    // The tip covers local x from 40 to 60, so 58 lies inside it and lands 145 units from the
    // origin at scale 2.5. A shape kept at the old size would reach only 60.
    EXPECT_EQ(Physics2D::overlapPoint(farTip), tipCol);
}

TEST_F(BodyTest, InstantiatedCopiesGetTheirOwnBodiesAndJoints) {
    // Objects created until the matching end call are templates: their components can be set up
    // and linked, but they get no bodies.
    Engine::current().beginTemplateBuild();
    GameObject* tmpl = GameObject::create("Pendulum");
    GameObject* pivot = GameObject::create("Pivot", tmpl);
    auto* prb = pivot->addComponent<Rigidbody2D>();
    prb->setBodyType(RigidbodyType2D::Static);
    GameObject* bob = GameObject::create("Bob", tmpl);
    bob->transform()->setLocalPosition({100, 0, 0});
    bob->addComponent<Rigidbody2D>();
    bob->addComponent<CircleCollider2D>()->setRadius(10);
    auto* j = bob->addComponent<HingeJoint2D>();
    j->setConnectedBody(prb);
    // The bob sits 100 to the right of the pivot, so an anchor of -100 puts the hinge exactly on
    // the pivot.
    j->setAnchor({-100, 0});
    Engine::current().endTemplateBuild();
    step(1);
    EXPECT_EQ(world().bodyCount(), 1u) << "templates stay out of the world (only the world's own ground)";

    GameObject* a = instantiate(tmpl);
    GameObject* b = instantiate(tmpl, Vec3{500, 0, 0}, Quat::identity());
    auto* ja = a->find("Bob")->getComponent<HingeJoint2D>();
    // The link has to be redirected to the pivot inside the same copy; one still aimed at the
    // template would point to a component that has no body.
    EXPECT_EQ(ja->connectedBody(), a->find("Pivot")->getComponent<Rigidbody2D>());
    step(60);
    for (GameObject* p : {a, b}) {
        Vec2 piv = p->find("Pivot")->transform()->position().xy();
        Vec2 bb = p->find("Bob")->transform()->position().xy();
        EXPECT_NEAR((bb - piv).length(), 100, 1) << "each bob swings on its own pivot";
        // The bob starts level with its pivot, so being lower shows that it swings and is not held
        // rigidly.
        EXPECT_LT(bb.y, piv.y - 20);
    }
}

} // namespace

namespace {

class BodyPoseTest : public PhysicsTest {};

TEST_F(BodyPoseTest, WriteBackUnderAMirroredParentKeepsPictureAndShapeTogether) {
    world().setGravity({0, 0});
    GameObject* figure = GameObject::createRect("Figure");
    figure->transform()->setPosition({100, 50, 0});
    // Flips x for everything below: the limb's local 40 lands at world 100 - 40 = 60, and a
    // positive local turn looks negative in world space.
    figure->transform()->setLocalScale({-1, 1, 1});
    GameObject* limb = GameObject::createRect("Limb", figure);
    limb->transform()->setLocalPosition({40, 0, 0});
    auto* rb = limb->addComponent<Rigidbody2D>();
    rb->setAngularDrag(0);
    auto* c = limb->addComponent<BoxCollider2D>();
    c->setSize({10, 10});
    c->setOffset({50, 0});
    rb->setAngularVelocity(60);
    rb->setVelocity({30, -20});
    for (int i = 0; i < 45; ++i) {
        step(1);
        // Where the picture of the collider's centre is drawn is inside the collider.
        Vec2 drawn = limb->transform()->transformPoint({50, 0, 0}).xy();
        // An assert and not an expect, so the loop stops at the first step where picture and shape
        // part, with the step number in the message.
        ASSERT_EQ(Physics2D::overlapPoint(drawn), c) << "step " << i;
    }
    // The shape's centre (its centre of mass) starts at 100 - 40 - 50 = 10 and drifts with v.
    Vec2 centre = limb->transform()->transformPoint({50, 0, 0}).xy();
    // 45 steps are 0.75 s, which gives 10 + 22.5 = 32.5 for x and 50 - 15 = 35 for y.
    EXPECT_NEAR(centre.x, 10 + 30 * 0.75f, 1);
    EXPECT_NEAR(centre.y, 50 - 20 * 0.75f, 1);
    EXPECT_NEAR(rb->worldCenterOfMass().x, centre.x, 0.1f);
}

TEST_F(BodyPoseTest, RestingBodiesFallAsleepAndWakeOnRequest) {
    ground();
    // Starts 10 units above its resting height of -180, so two seconds are enough to land, settle
    // and fall asleep.
    GameObject* b = dynamicBox("Sleeper", {0, -170});
    auto* rb = b->getComponent<Rigidbody2D>();
    step(120);
    EXPECT_TRUE(rb->isSleeping());
    rb->wakeUp();
    EXPECT_FALSE(rb->isSleeping());
    // Falls the same 10 units as the sleeper, beside it and clear of it, so the sleep mode is what
    // sets the two apart.
    GameObject* never = dynamicBox("Insomniac", {100, -170});
    never->getComponent<Rigidbody2D>()->setSleepMode(RigidbodySleepMode2D::NeverSleep);
    step(120);
    EXPECT_TRUE(never->getComponent<Rigidbody2D>()->isAwake());
}

// The world keeps the bodies' hierarchy between steps; a reparent, right above a body or
// further up, must be seen at once or the body is put back relative to its old parent.
TEST_F(BodyPoseTest, BodiesKeepTheirPlaceWhenTheyOrTheObjectsAboveThemMoveToAnotherParent) {
    world().setGravity({0, 0});
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "the body itself moves" : "the object above it moves");
        GameObject* from = GameObject::createRect("From");
        from->transform()->setPosition({-200, 0, 0});
        from->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        GameObject* to = GameObject::createRect("To");
        to->transform()->setPosition({300, 100, 0});
        // The new parent is turned as well as shifted, so a local position kept from the old
        // parent would put the limb somewhere clearly different.
        to->transform()->setEulerZ(90);
        auto* carrier = to->addComponent<Rigidbody2D>();
        carrier->setBodyType(RigidbodyType2D::Kinematic);
        GameObject* holder = GameObject::createRect("Holder"); // no body above it, until it moves
        GameObject* limb = GameObject::createRect("Limb", direct ? from : holder);
        limb->transform()->setPosition({-150, 40, 0});
        auto* rb = limb->addComponent<Rigidbody2D>();
        rb->setSleepMode(RigidbodySleepMode2D::NeverSleep); // asleep, it would ride along with its parent
        limb->addComponent<BoxCollider2D>()->setSize({10, 10});
        step(2);
        ASSERT_NEAR((rb->position() - Vec2{-150, 40}).length(), 0, 0.01f);

        (direct ? limb : holder)->setParent(to);
        carrier->setVelocity({0, 60}); // the new parent moves; the free limb must not move with it
        step(30);
        // The new parent travels 30 units up in these steps. The limb stays only if each
        // write-back works out its local pose against the parent it has now.
        EXPECT_NEAR((rb->position() - Vec2{-150, 40}).length(), 0, 0.05f);
        EXPECT_NEAR((limb->transform()->position().xy() - Vec2{-150, 40}).length(), 0, 0.05f);
        destroyImmediate(from);
        destroyImmediate(to);
        if (!direct) destroyImmediate(holder);
    }
}

// Limbs resting in a rig are skipped by the sync while nothing touches them; every kind of
// hand change inside the rig must still reach the bodies.
TEST_F(BodyPoseTest, HandChangesInsideARigReachItsBodies) {
    world().setGravity({0, 0});
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each one uses just the object it changes.
        void (*change)(GameObject* figure, GameObject* torso, GameObject* arm);
        Vec2 arm; // where the arm's body is expected afterwards
        float turn = 0;
    };
    // The arm's pivot starts at world 130, which is the torso's 100 plus 30. Widening the torso to
    // 200 moves its rect centre from 150 to 200, and the arm, kept 20 left of it, goes to 180.
    // Anchoring the arm to the right edge at 200 gives 180 too.
    const Case cases[] = {
        {"figure moved", [](GameObject* figure, GameObject*, GameObject*) { figure->transform()->setPosition({0, -40, 0}); }, {130, -40}},
        {"arm moved", [](GameObject*, GameObject*, GameObject* arm) { arm->transform()->setLocalPosition({0, 80, 0}); }, {100, 80}},
        {"arm turned about its pivot", [](GameObject*, GameObject*, GameObject* arm) { arm->transform()->setLocalEulerZ(90); }, {130, 0}, 90},
        {"torso moved", [](GameObject*, GameObject* torso, GameObject*) { torso->transform()->setPosition({0, 50, 0}); }, {30, 50}},
        {"torso resized", [](GameObject*, GameObject* torso, GameObject*) { torso->rectTransform()->setSizeDelta({200, 100}); }, {180, 0}},
        {"arm re-anchored", [](GameObject*, GameObject*, GameObject* arm) { arm->rectTransform()->setAnchors({1, 0.5f}, {1, 0.5f}); }, {180, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 100-wide torso at (100, 0) pivoting on its left edge; the arm pivots 30 to its right,
        // 20 left of the torso rect's centre it is anchored to.
        GameObject* figure = GameObject::createRect("Figure");
        GameObject* torso = GameObject::createRect("Torso", figure);
        torso->rectTransform()->setPivot({0, 0.5f});
        torso->transform()->setPosition({100, 0, 0});
        // A sleeping body would ride along with its parent, which could hide a change that the
        // sync had missed.
        torso->addComponent<Rigidbody2D>()->setSleepMode(RigidbodySleepMode2D::NeverSleep);
        // The shapes are small and 30 apart, so they do not touch and no contact disturbs the
        // expected positions.
        torso->addComponent<BoxCollider2D>()->setSize({10, 10});
        GameObject* arm = GameObject::createRect("Arm", torso);
        arm->rectTransform()->setSizeDelta({20, 20});
        arm->rectTransform()->setPivot({0, 0.5f});
        arm->transform()->setLocalPosition({30, 0, 0});
        auto* rb = arm->addComponent<Rigidbody2D>();
        rb->setSleepMode(RigidbodySleepMode2D::NeverSleep);
        arm->addComponent<BoxCollider2D>()->setSize({10, 10});
        // Lets the rig come to rest first, so that the change below meets limbs which the sync has
        // begun to skip.
        step(5);
        ASSERT_NEAR((rb->position() - Vec2{130, 0}).length(), 0, 0.01f);
        c.change(figure, torso, arm);
        step(1);
        EXPECT_NEAR((rb->position() - c.arm).length(), 0, 0.05f);
        EXPECT_NEAR(rb->rotation(), c.turn, 0.01f);
        // Clears the rig away before the next case builds another at the same place.
        destroyImmediate(figure);
    }
}

TEST_F(BodyPoseTest, WriteBackKeepsTinyAnglesSoTheBodyIsNotPulledBack) {
    world().setGravity({0, 0});
    GameObject* b = dynamicBox("Creeper", {0, 0});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setAngularDrag(0);
    rb->setAngularVelocity(0.6f); // a hundredth of a degree per step
    for (int i = 1; i <= 30; ++i) {
        step(1);
        float z = b->transform()->eulerZ();
        // Folds an angle reported just below a full turn, such as 359.99, to -0.01, so that it
        // compares with the body's signed rotation.
        if (z > 180) z -= 360;
        ASSERT_NEAR(z, rb->rotation(), 1e-3f) << "step " << i;
    }
    // 30 steps of 0.01 degrees. If the write-back dropped such small turns, the stale transform
    // would look like a change by hand and pull the body back.
    EXPECT_NEAR(rb->rotation(), 0.3f, 1e-3f) << "and the body kept turning at its pace";
}

} // namespace

namespace {

class SceneTest : public PhysicsTest {};

TEST_F(SceneTest, ReloadingASceneTakesItsBodiesAndJointsOutOfTheWorld) {
    auto build = [] {
        ground();
        // These hinges name no connected body, so they hang from the world's own anchor body; each
        // box adds one body and one joint.
        for (int i = 0; i < 5; ++i) dynamicBox("Box", {float(i) * 60, 0})->addComponent<HingeJoint2D>()->setAnchor({0, 20});
    };
    Engine::current().scenes().registerScene("Arena", build);
    ASSERT_TRUE(Engine::current().scenes().loadSceneNow("Arena"));
    step(30);
    size_t bodies = world().bodyCount();
    EXPECT_EQ(bodies, 1u + 1u + 5u) << "the world's anchor, the ground, five boxes";
    EXPECT_EQ(world().box2d().GetJointCount(), 5);
    // Loading the scene again runs the builder a second time. Bodies left over from the first load
    // would raise the count from 7 to 13, and leftover joints from 5 to 10.
    ASSERT_TRUE(Engine::current().scenes().loadSceneNow("Arena"));
    step(30);
    EXPECT_EQ(world().bodyCount(), bodies) << "the old scene left nothing behind";
    EXPECT_EQ(world().box2d().GetJointCount(), 5);
}

} // namespace
