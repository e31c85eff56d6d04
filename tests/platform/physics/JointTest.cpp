#include <cfloat>

#include "PhysicsTestSupport.h"

using namespace game;
using namespace game::test;

namespace {

class JointTest : public PhysicsTest {
protected:
    // A 100-unit bar hinged to the world at its left end (the origin).
    HingeJoint2D* bar(const std::string& name, Vec2 at = {0, 0}) {
        GameObject* go = dynamicBox(name, at + Vec2{50, 0}, {100, 10});
        auto* j = go->addComponent<HingeJoint2D>();
        j->setAnchor({-50, 0});
        return j;
    }
};

TEST_F(JointTest, LimitsHoldUnderAnImpulse) {
    world().setGravity({0, 0});
    HingeJoint2D* limited = bar("Limited");
    limited->setLimits({-30, 30});
    limited->setUseLimits(true);
    HingeJoint2D* free = bar("Free", {0, 300});
    for (auto* j : {limited, free}) j->attachedRigidbody()->addTorque(-200000, ForceMode2D::Impulse);
    float worst = 0;
    for (int i = 0; i < 90; ++i) {
        step(1);
        worst = std::max(worst, std::fabs(limited->jointAngle()));
    }
    // A kick this hard overshoots by the solver's softness for a step or two, then settles.
    EXPECT_LE(worst, 36) << "a hard kick stays inside the limits";
    EXPECT_LE(std::fabs(limited->jointAngle()), 30.5f);
    EXPECT_GT(std::fabs(free->jointAngle()), 90) << "the same kick without limits swings far";
    // The pin holds: the bar's left end is still at the anchor.
    Vec2 end = limited->transform()->transformPoint({-50, 0, 0}).xy();
    EXPECT_LT(end.length(), 1);
}

TEST_F(JointTest, MotorTurnsAtItsSpeedWithinItsTorque) {
    world().setGravity({0, 0});
    HingeJoint2D* j = bar("Motor");
    j->setMotor({90, FLT_MAX}); // the largest float means unlimited torque
    j->setUseMotor(true);
    step(60);
    EXPECT_NEAR(j->jointSpeed(), 90, 1);
    EXPECT_NEAR(j->jointAngle(), 90, 4);
    // jointAngle is the connected side minus this body, so the bar itself turns clockwise.
    EXPECT_NEAR(j->attachedRigidbody()->rotation(), -90, 4);

    HingeJoint2D* weak = bar("Weak", {0, 300});
    weak->setMotor({90, 1});
    weak->setUseMotor(true);
    step(60);
    EXPECT_LT(std::fabs(weak->jointAngle()), 30) << "a tiny torque barely moves it";

    j->setUseMotor(false);
    float angle = j->jointAngle();
    j->attachedRigidbody()->setAngularVelocity(0);
    j->attachedRigidbody()->setVelocity({0, 0});
    step(30);
    EXPECT_NEAR(j->jointAngle(), angle, 1) << "motor off, no turning";
}

TEST_F(JointTest, BreakForceRemovesTheJointAndReportsIt) {
    HingeJoint2D* weak = bar("Weak");
    weak->setBreakForce(50); // the bar weighs 1 kg * 400 units/s^2
    HingeJoint2D* strong = bar("Strong", {0, 300});
    strong->setBreakForce(FLT_MAX);
    strong->setBreakTorque(INFINITY);
    HingeJoint2D* torque = bar("Torque", {0, 600});
    // A pin carries no torque; a locked one does: weight times half the bar is 20000.
    torque->setLimits({0, 0});
    torque->setUseLimits(true);
    torque->setBreakTorque(1000);
    int reported = 0;
    std::vector<std::string> worldReports;
    weak->onJointBreak.add([&](HingeJoint2D* j) {
        ++reported;
        EXPECT_EQ(j, weak);
        EXPECT_TRUE(j->broken());
    });
    world().onJointBreak.add([&](HingeJoint2D* j) { worldReports.push_back(j->name()); });
    Ref<HingeJoint2D> weakRef(weak), strongRef(strong), torqueRef(torque);
    step(2);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(worldReports, (std::vector<std::string>{"Weak", "Torque"}));
    EXPECT_FALSE(weakRef) << "a broken joint is removed";
    EXPECT_FALSE(torqueRef);
    ASSERT_TRUE(strongRef);
    step(60);
    EXPECT_LT(GameObject::findByName("Weak")->transform()->position().y, -100) << "falls once free";
    Vec2 strongEnd = strong->transform()->transformPoint({-50, 0, 0}).xy();
    EXPECT_LT((strongEnd - Vec2{0, 300}).length(), 1) << "an unlimited joint holds";
}

TEST_F(JointTest, ReactionIsTheLoadWhateverTheStepLength) {
    // A locked bar carries its weight (1 kg * 400) and the torque of it at half its length.
    HingeJoint2D* j = bar("Locked");
    j->setLimits({0, 0});
    j->setUseLimits(true);
    // Awake throughout: a sleeping island keeps the impulse of the step it fell asleep in.
    j->attachedRigidbody()->setSleepMode(RigidbodySleepMode2D::NeverSleep);
    for (float dt : {1.f / 60.f, 1.f / 50.f, 1.f / 120.f}) {
        for (int i = 0; i < 30; ++i) world().fixedStep(dt);
        EXPECT_NEAR(j->reactionForce().length(), 400, 20) << "step " << dt;
        EXPECT_NEAR(std::fabs(j->reactionTorque()), 20000, 1000) << "step " << dt;
    }
}

TEST_F(JointTest, ConnectedAnchorIsConfiguredFromTheAnchorAndJointsRebuildAtDeath) {
    world().setGravity({0, 0});
    static const RigidbodyType2D stat = RigidbodyType2D::Static;
    GameObject* torso = box("Torso", {100, 100}, {20, 60}, &stat);
    torso->transform()->setEulerZ(90);
    GameObject* arm = dynamicBox("Arm", {100, 150}, {10, 40});
    auto* j = arm->addComponent<HingeJoint2D>();
    j->setConnectedBody(torso->getComponent<Rigidbody2D>());
    j->setAnchor({0, -20});
    // World anchor (100, 130) in the torso's turned frame.
    EXPECT_NEAR(j->connectedAnchor().x, 30, 1e-3f);
    EXPECT_NEAR(j->connectedAnchor().y, 0, 1e-3f);
    j->setLimits({10, 40});
    j->setUseLimits(true);

    // The rebuild the rig does at death: a copy of the settings on a new joint, the old one gone.
    auto* k = arm->addComponent<HingeJoint2D>();
    k->setEnableCollision(j->enableCollision());
    k->setConnectedBody(j->connectedBody());
    k->setAnchor(j->anchor());
    k->setAutoConfigureConnectedAnchor(false);
    k->setConnectedAnchor(j->connectedAnchor());
    k->setLimits({-j->limits().max, -j->limits().min}); // a mirrored figure flips them
    k->setUseLimits(j->useLimits());
    j->setEnabled(false);
    destroy(j);
    step(1);
    EXPECT_NEAR(k->connectedAnchor().x, 30, 1e-3f);
    EXPECT_EQ(k->limits().min, -40);
    EXPECT_TRUE(k->joint() != nullptr);
    arm->getComponent<Rigidbody2D>()->addTorque(500000, ForceMode2D::Impulse);
    step(30);
    EXPECT_GE(k->jointAngle(), -41);
    EXPECT_LE(k->jointAngle(), -9);
}

} // namespace
