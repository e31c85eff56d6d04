/*
 * Drives the tween system one simulated frame at a time and compares positions, angles, callback
 * counts and live tween counts with values worked out beforehand. The ease functions are checked
 * on their own first. The other tests create tweens through Tweens, advance them with step(),
 * where 60 default steps make one second, and read the result from the object or from a local that
 * a callback writes. Durations and step counts belong together: change one and the checkpoints
 * after it move too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tween.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// One frame at 60 Hz. The fixed-step test doubles it so that two physics steps fit into one frame.
constexpr double kFrame = 1.0 / 60.0;

// GoogleTest builds a new fixture for each test, so every test starts with its own untouched box
// object.
class TweenTest : public test::EngineTest {
protected:
    GameObject* go = GameObject::create("box");
    // Members are initialised in declaration order, so this must stay below go; above it, an unset
    // pointer would be read.
    Transform* tr = go->transform();
};

// Known points of the eases, worked out by hand from their formulas.
TEST(EaseTest, KnownPoints) {
    // Two of the rows traced: InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875, and InBack at 0.5
    // is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0877, below zero because the ease first pulls back.
    struct Case {
        EaseType ease;
        float t, expected;
    } cases[] = {
        {EaseType::Linear, 0.25f, 0.25f},   {EaseType::InQuad, 0.5f, 0.25f},     {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f}, {EaseType::InOutQuad, 0.75f, 0.875f}, {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f}, {EaseType::InOutCubic, 0.5f, 0.5f},  {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::InBack, 0.5f, -0.0876975f}, {EaseType::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 2e-3f) << easeName(c.ease) << " at " << c.t;
    for (EaseType e : {EaseType::Linear, EaseType::InOutQuad, EaseType::OutBack, EaseType::InElastic, EaseType::OutElastic, EaseType::InOutBounce}) {
        // Both ends are compared exactly, not within a tolerance: a tween that finishes must land
        // on its end value, and an elastic formula with a small remainder at 1 would leave it
        // slightly off.
        EXPECT_EQ(evaluateEase(e, 0.f), 0.f) << easeName(e);
        EXPECT_EQ(evaluateEase(e, 1.f), 1.f) << easeName(e);
        EXPECT_EQ(evaluateEase(e, 7.f), 1.f) << "clamped past the end";
    }
    // Overshooting eases do leave 0..1 on the way.
    float peak = 0;
    // The OutBack curve tops out at about 1.1 near t = 0.58, so a hundred samples find a peak well
    // over the 1.05 asked for below.
    for (int i = 1; i < 100; ++i) peak = std::max(peak, evaluateEase(EaseType::OutBack, i / 100.f));
    EXPECT_GT(peak, 1.05f);
}

TEST(EaseTest, NamesRoundTripAndUnknownFallsBack) {
    EXPECT_EQ(easeFromName("InOutQuad"), EaseType::InOutQuad);
    // Lower case is accepted too: the lookup ignores the case of the name.
    EXPECT_EQ(easeFromName("outback"), EaseType::OutBack);
    // The capture has to exist before the failing lookup, or the warning would be logged with
    // nobody listening.
    LogCapture log;
    EXPECT_EQ(easeFromName("Wobbly", EaseType::OutQuad), EaseType::OutQuad);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Wobbly"));
}

TEST_F(TweenTest, MoveStartsAfterDelayFromWhereTheObjectIsAndEndsExactly) {
    tr->setLocalPosition({10, 0, 0});
    int starts = 0, completes = 0;
    // The delay takes 30 frames and the move 60, so the tween starts at frame 30 and ends at frame
    // 90.
    Tween tw = Tweens::moveLocal(tr, {110, 50, 0}, 1.f).setEase(EaseType::Linear).setDelay(0.5f);
    tw.onStart([&] { ++starts; }).onComplete([&] { ++completes; });
    step(15); // 0.25 s into the delay the object moves elsewhere; the tween starts from there
    tr->setLocalPosition({-90, 0, 0});
    step(15);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(tr->localPosition().x, -90, 0.5f);
    step(30);
    // The start value is read when the delay ends, not at creation. Read at creation, it would be
    // 10 and the halfway point would be 60 instead of 10.
    EXPECT_NEAR(tr->localPosition().x, 10, 0.5f) << "halfway from -90 to 110";
    EXPECT_NEAR(tr->localPosition().y, 25, 0.5f);
    step(30);
    EXPECT_EQ(tr->localPosition(), (Vec3{110, 50, 0}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.active()) << "auto-killed once done";
    // Extra frames after the end show that onComplete does not fire a second time.
    step(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, EasedValueAtKnownPoints) {
    float v = -1;
    // Two seconds are 120 frames. InOutQuad gives 0.125 at a quarter and 0.875 at three quarters,
    // which over a range of 200 makes 25 and 175.
    Tweens::value(0.f, 200.f, 2.f, [&](float x) { v = x; }).setEase(EaseType::InOutQuad);
    step(30); // t = 0.25
    EXPECT_NEAR(v, 25.f, 0.5f);
    step(60); // t = 0.75
    EXPECT_NEAR(v, 175.f, 0.5f);
    step(30);
    EXPECT_EQ(v, 200.f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject* other = GameObject::create("other");
    Tween scaled = Tweens::scale(tr, 2.f, 1.f).setEase(EaseType::Linear);
    Tween unscaled = Tweens::scale(other->transform(), 2.f, 1.f).setEase(EaseType::Linear).setIgnoreTimeScale();
    int called = 0;
    Tweens::delayedCall(0.5f, [&] { ++called; });
    // With false as the last argument the call counts real time, so it comes due during the freeze
    // while the one above waits.
    Tweens::delayedCall(0.5f, [&] { ++called; }, false);
    Time::setTimeScale(0);
    step(60);
    EXPECT_EQ(tr->localScale().x, 1.f);
    EXPECT_EQ(other->transform()->localScale().x, 2.f);
    EXPECT_TRUE(unscaled.isComplete());
    EXPECT_EQ(called, 1) << "only the real-time delayed call ran";
    Time::setTimeScale(0.5f);
    // One real second at half speed is half a second of scaled time: the scale gets from 1 to 1.5,
    // and the delayed call still waiting reaches its 0.5 s.
    step(60);
    EXPECT_NEAR(tr->localScale().x, 1.5f, 0.01f) << "half speed";
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(scaled.isPlaying());
}

TEST_F(TweenTest, YoyoAndRestartLoopsCountAndEndWhereTheyShould) {
    // A yoyo ends where it started after an even number of runs and at the far end after an odd
    // one; a restart loop ends at the far end.
    struct Case {
        LoopType type;
        int loops;
        float endValue;
    } cases[] = {{LoopType::Yoyo, 4, 0.f}, {LoopType::Yoyo, 3, 10.f}, {LoopType::Restart, 3, 10.f}};
    for (const auto& c : cases) {
        float v = -1;
        int steps = 0, done = 0;
        Tween tw = Tweens::value(0.f, 10.f, 0.5f, [&](float x) { v = x; }).setEase(EaseType::Linear).setLoops(c.loops, c.type);
        tw.onStepComplete([&] { ++steps; }).onComplete([&] { ++done; });
        // One run lasts 0.5 s or 30 frames, so 75 frames are two full runs and half of the third.
        step(75); // 2.5 runs in
        EXPECT_EQ(steps, 2);
        // On the third run a yoyo goes forwards again, a restart too: both at 5 halfway.
        EXPECT_NEAR(v, 5.f, 0.3f);
        // Frame 90 ends the third run. The yoyo with four runs has 30 frames left, split into 8
        // and 22 to look at it on the way down.
        step(15);
        if (c.type == LoopType::Yoyo && c.loops == 4) {
            step(8);
            EXPECT_NEAR(v, 10.f - 10.f * (8.f / 30.f), 0.3f) << "fourth run goes back down";
            step(22);
        }
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(v, c.endValue);
        EXPECT_EQ(tw.completedLoops(), c.loops);
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    int steps = 0;
    bool killedCb = false;
    Tween tw = Tweens::scale(tr, 1.2f, 0.25f).setLoops(-1, LoopType::Yoyo).onStepComplete([&] { ++steps; });
    tw.onKill([&] { killedCb = true; });
    // A run of 0.25 s takes 15 frames, so 120 frames complete 8 of them.
    step(120);
    EXPECT_EQ(steps, 8);
    EXPECT_TRUE(tw.isPlaying());
    tw.kill();
    // No step lies between kill() and this check: onKill runs inside the call.
    EXPECT_TRUE(killedCb);
    step(30);
    EXPECT_EQ(steps, 8);
}

TEST_F(TweenTest, KilledWhenTheTargetIsDestroyedOrDisabled) {
    int updates = 0, completes = 0;
    Tween moveTw = Tweens::move(tr, {100, 0, 0}, 1.f).onUpdate([&] { ++updates; }).onComplete([&] { ++completes; });
    GameObject* owner = GameObject::create("owner");
    float v = 0;
    // A value tween has no object of its own, so setTarget ties its life to owner.
    Tween valueTw = Tweens::value(0.f, 1.f, 1.f, [&v](float x) { v = x; }).setTarget(owner);
    GameObject* panel = GameObject::create("panel");
    // The second argument extends the tie to deactivation. With endless loops, the pulse could not
    // have ended by itself.
    Tween pulse = Tweens::scale(panel->transform(), 0.9f, 1.f).setLoops(-1, LoopType::Yoyo).setTarget(panel, true);
    step(10);
    EXPECT_TRUE(Tweens::isTweening(go));
    destroy(go);
    destroy(owner);
    panel->setActive(false);
    step(60);
    EXPECT_FALSE(moveTw.active());
    EXPECT_FALSE(valueTw.active());
    EXPECT_FALSE(pulse.active());
    // onUpdate ran once per frame for the ten frames before the destroy and not afterwards; dying
    // with the target does not count as completing either.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(v, 0.5f);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, KillByTargetWithCompleteJumpsToTheEnd) {
    Tweens::moveLocal(tr, {0, 300, 0}, 2.f);
    Tweens::rotate(tr, 90, 2.f);
    step(5);
    // Both tweens were made from the transform but are found through its game object. Passing true
    // writes the end values at once, though only 5 of 120 frames have run.
    EXPECT_EQ(Tweens::kill(go, true), 2);
    EXPECT_EQ(tr->localPosition().y, 300.f);
    EXPECT_NEAR(tr->localEulerZ(), 90.f, 1e-3f);
}

TEST_F(TweenTest, RestartRunsAKeptTweenAgainFromItsFirstStart) {
    tr->setLocalPosition({0, 0, 0});
    int completes = 0;
    // Without auto-kill the finished tween stays active, which is what lets restart() work on it
    // later.
    Tween kept = Tweens::moveLocal(tr, {60, 0, 0}, 0.5f).setEase(EaseType::Linear).setAutoKill(false).onComplete([&] { ++completes; });
    step(40);
    EXPECT_TRUE(kept.isComplete());
    EXPECT_TRUE(kept.active());
    kept.restart();
    EXPECT_EQ(tr->localPosition().x, 0.f) << "back at the start value it first read";
    step(15);
    EXPECT_NEAR(tr->localPosition().x, 30, 0.5f);
    step(15);
    EXPECT_EQ(completes, 2);
    Tween dropped = Tweens::moveLocal(tr, {0, 0, 0}, 0.1f);
    step(10);
    // 99 is neither the start nor the end of the dropped tween, so any write by a revived tween
    // would show.
    tr->setLocalPosition({99, 0, 0});
    dropped.restart();
    step(10);
    EXPECT_EQ(tr->localPosition().x, 99.f) << "an auto-killed tween stays finished";
    EXPECT_FALSE(dropped.active());
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessToldOtherwise) {
    tr->setLocalEulerZ(350);
    Tweens::rotate(tr, 10, 1.f).setEase(EaseType::Linear);
    step(30);
    EXPECT_NEAR(tr->localEulerZ(), 0.f, 0.5f) << "350 -> 10 passes through 0, not 180";
    step(30);
    tr->setLocalEulerZ(0);
    // The shortest turn from 0 to 720 is no turn at all; Beyond360 keeps both full turns, so a
    // quarter of the time gives 180 degrees.
    Tweens::rotate(tr, 720, 1.f, RotateMode::Beyond360).setEase(EaseType::Linear);
    step(15);
    EXPECT_NEAR(tr->localEulerZ(), 180.f, 0.5f);
}

TEST_F(TweenTest, PathVisitsEveryWaypointAtConstantSpeed) {
    tr->setPosition({0, 0, 0});
    // The path begins at the object's own position, which makes two legs of 100 each, and distance
    // is spread over the whole 200.
    Tweens::path(tr, {{100, 0, 0}, {100, 100, 0}}, 2.f, PathType::Linear, false, true).setEase(EaseType::Linear);
    step(30); // a quarter: 50 along the first leg
    EXPECT_NEAR(tr->position().x, 50, 0.5f);
    EXPECT_NEAR(tr->localEulerZ(), 0, 0.5f);
    step(60); // three quarters: halfway up the second leg
    EXPECT_NEAR(tr->position().x, 100, 0.5f);
    EXPECT_NEAR(tr->position().y, 50, 0.5f);
    EXPECT_NEAR(tr->localEulerZ(), 90, 0.5f) << "faces along the path";
    step(30);
    EXPECT_EQ(tr->position(), (Vec3{100, 100, 0}));

    tr->setPosition({0, 0, 0});
    Tweens::path(tr, {{100, 100, 0}, {200, 0, 0}}, 1.f, PathType::CatmullRom).setEase(EaseType::Linear);
    step(30);
    EXPECT_NEAR(tr->position().x, 100, 3.f) << "a symmetric curve is at its top halfway";
    EXPECT_GT(tr->position().y, 99.f);
    step(30);
    EXPECT_EQ(tr->position(), (Vec3{200, 0, 0}));
}

TEST_F(TweenTest, ShakeStaysInsideItsStrengthAndSettlesBack) {
    tr->setLocalPosition({5, 5, 0});
    Tweens::shakePosition(tr, 0.5f, {20, 10, 0});
    float maxDx = 0;
    bool moved = false;
    // The shake lasts 30 frames; 29 of them are watched for the limits, and the two steps after
    // the loop carry it past its end.
    for (int i = 0; i < 29; ++i) {
        step();
        Vec3 p = tr->localPosition();
        maxDx = std::max(maxDx, std::fabs(p.x - 5));
        EXPECT_LE(std::fabs(p.y - 5), 10.01f);
        moved = moved || p != Vec3{5, 5, 0};
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxDx, 20.01f);
    step(2);
    EXPECT_EQ(tr->localPosition(), (Vec3{5, 5, 0}));

    tr->setLocalEulerZ(0);
    Tweens::shakeRotation(tr, 0.3f, 15);
    step(5);
    // deltaAngle gives the signed turn from 0, so a reading of 350 would count as -10 and not
    // break the limit of 15.
    float z = mathf::deltaAngle(0, tr->localEulerZ());
    EXPECT_NE(z, 0.f);
    EXPECT_LE(std::fabs(z), 15.01f);
    step(20);
    EXPECT_NEAR(tr->localEulerZ(), 0, 1e-3f);

    tr->setLocalScale({1, 1, 1});
    Tweens::punchScale(tr, {0.4f, 0.4f, 0}, 0.4f, 10);
    float peak = 0;
    for (int i = 0; i < 23; ++i) {
        step();
        peak = std::max(peak, tr->localScale().x);
    }
    // The punch adds up to 0.4 to a scale of 1, so the peak must come close to 1.4 without passing
    // it.
    EXPECT_GT(peak, 1.3f);
    EXPECT_LE(peak, 1.4f + 1e-4f);
    step(2);
    EXPECT_EQ(tr->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, FixedStepTweensAdvancePerPhysicsStep) {
    float v = 0;
    int calls = 0;
    Tweens::valueFixed(0.f, 1.f, 0.5f, [&](float x) {
        v = x;
        ++calls;
        EXPECT_TRUE(Time::inFixedStep());
    }).setEase(EaseType::Linear);
    // Three frames with two fixed steps each make 6 calls. Six steps of 1/60 s are 0.1 s, a fifth
    // of the 0.5 s duration.
    step(3, kFrame * 2); // two fixed steps per frame
    EXPECT_EQ(calls, 6);
    EXPECT_NEAR(v, 0.2f, 1e-3f);
}

TEST_F(TweenTest, CallbacksMayKillOrStartTweensAndThrowingOnesAreContained) {
    LogCapture log;
    int second = 0;
    // Declared before it is assigned so that the callback can capture the handle by reference and
    // kill its own tween.
    Tween a;
    a = Tweens::value(0.f, 1.f, 0.1f, [](float) {}).onComplete([&] {
        Tweens::value(0.f, 1.f, 0.1f, [&](float) { ++second; });
        a.kill();
    });
    Tweens::value(0.f, 1.f, 1.f, [](float) {}).onUpdate([] { throw std::runtime_error("bad step"); });
    step(20);
    EXPECT_GT(second, 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bad step"));
    // The throwing tween was due to run for 60 frames and only 20 have passed, so a count of zero
    // means the exception ended it.
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, BadInputIsSafe) {
    LogCapture log;
    // A null transform yields an inactive handle on which the chained setters and kill() have no
    // effect.
    Tween none = Tweens::move(nullptr, {1, 1, 0}, 1.f).setEase(EaseType::OutBack).setLoops(3);
    EXPECT_FALSE(none.active());
    none.kill();
    float v = -1;
    Tweens::value(0.f, 4.f, NAN, [&](float x) { v = x; });
    step();
    EXPECT_EQ(v, 4.f) << "an unusable duration finishes at once";
    EXPECT_TRUE(log.contains("without a transform"));
    EXPECT_TRUE(log.contains("duration"));
}

TEST_F(TweenTest, SceneUnloadKillsTheScenesTweens) {
    float v = 0;
    // This tween has no target, yet it goes with the scene it was started in. Five seconds are far
    // from over after one step, so it cannot simply have finished.
    Tweens::value(0.f, 1.f, 5.f, [&](float x) { v = x; });
    GameObject* keep = GameObject::create("keep");
    dontDestroyOnLoad(keep);
    Tween kept = Tweens::scale(keep->transform(), 3.f, 5.f);
    engine->scenes().registerScene("Other", [] {});
    engine->scenes().loadSceneNow("Other");
    step();
    EXPECT_TRUE(kept.active());
    EXPECT_EQ(Tweens::activeCount(), 1);
}

} // namespace
