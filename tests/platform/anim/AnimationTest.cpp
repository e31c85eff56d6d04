/*
 * Poses small object trees with three kinds of animation player and checks the limbs after a
 * direct sample or a number of frames. The clips are built in code from key lists, and their paths
 * lead from the player's object down to a limb. One group plays them by name through layers and
 * weights, the next lets triggers and bools move a controller between states, and the last queues
 * them on numbered tracks under names registered in shared data. The frame counts rest on 60
 * frames to the second, so step(30) is half a second.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Gives the angle as a signed turn from zero, so that a pose of -30 does not read as 330 and can
// be compared directly.
float rotZ(GameObject* g) { return mathf::deltaAngle(0, g->transform()->localEulerZ()); }

// Records the named hooks that reach its object.
class HookRecorder : public Component {
    GAME_COMPONENT(HookRecorder)
public:
    std::vector<std::string> calls;
    bool onMessage(std::string_view n) override {
        // The view is copied into a string because the text behind it need not outlive the call.
        calls.emplace_back(n);
        return true;
    }
};

std::shared_ptr<AnimationClip> clip(std::string name, WrapMode wrap = WrapMode::Once) {
    return std::make_shared<AnimationClip>(std::move(name), wrap);
}

// A small figure: Stickman / Body / {ArmR, Head}.
class AnimTest : public test::EngineTest {
protected:
    // Members are initialised in the order they are declared. The figure has to come before the
    // body, and the body before the arm and head, or a child would be created under a pointer that
    // is not set yet.
    GameObject* figure = GameObject::create("Stickman");
    GameObject* body = GameObject::create("Body", figure);
    GameObject* arm = GameObject::create("ArmR", body);
    GameObject* head = GameObject::create("Head", body);
    Animation* anim = figure->addComponent<Animation>();
};

TEST_F(AnimTest, SamplingAtANormalizedTimePosesTheLimbsAsTheCurvesSay) {
    auto bowing = clip("Bowing");
    bowing->rotation("Body", {{0, -30}, {1, 50}}, false);
    auto pulling = clip("Pulling");
    pulling->position("Body/ArmR", {{0, {10, 0}}, {0.5f, {-20, 6}}}, false).rotation("Body/Head", {{0, 0}, {0.25f, 8}, {0.5f, 0}}, false);
    // Separate layers let both clips play at once, since starting one stops others on its own
    // layer.
    anim->addClip(bowing)->layer = 2;
    anim->addClip(pulling)->layer = 1;
    // At speed 0 the time moves only when the test sets it, so each sample is exact.
    for (auto* s : {anim->state("Bowing"), anim->state("Pulling")}) s->speed = 0;
    anim->play("Bowing");
    anim->play("Pulling");
    // The last row shows how the values arise. Bowing at 0.25 turns the body to -30 + 80 × 0.25 =
    // -10. Pulling lasts 0.5 seconds, so 0.75 is 0.375 seconds: the arm is at x = 10 - 30 × 0.75 =
    // -12.5 and y = 4.5, and the head is halfway back from 8 to 0, at 4.
    struct Case {
        float bowing, pulling, bodyRot, armX, armY, headRot;
    } cases[] = {
        {0, 0, -30, 10, 0, 0}, {0.5f, 0.5f, 10, -5, 3, 8}, {1, 1, 50, -20, 6, 0}, {0.25f, 0.75f, -10, -12.5f, 4.5f, 4},
    };
    for (const auto& c : cases) {
        anim->state("Bowing")->setNormalizedTime(c.bowing);
        anim->state("Pulling")->setNormalizedTime(c.pulling);
        anim->sample();
        EXPECT_NEAR(rotZ(body), c.bodyRot, 1e-3f) << c.bowing;
        EXPECT_NEAR(arm->transform()->localPosition().x, c.armX, 1e-3f) << c.pulling;
        EXPECT_NEAR(arm->transform()->localPosition().y, c.armY, 1e-3f) << c.pulling;
        EXPECT_NEAR(rotZ(head), c.headRot, 1e-3f) << c.pulling;
    }
    // Speed 0 holds the pose: frames go by, the figure stays where it was posed.
    anim->state("Bowing")->setNormalizedTime(0.5f);
    step(30);
    EXPECT_NEAR(rotZ(body), 10, 1e-3f);
    EXPECT_TRUE(anim->isPlaying("Bowing")) << "a held state at its end still counts as playing";
    anim->state("Bowing")->setNormalizedTime(1);
    step(30);
    EXPECT_TRUE(anim->isPlaying("Bowing"));
    // With speed the same state runs on and stops at its end, on its last pose.
    anim->state("Bowing")->speed = 1;
    anim->rewind("Bowing");
    step(30);
    // The body turns 80 degrees in 60 frames, about 1.33 a frame, so the tolerance allows for one
    // frame more or less.
    EXPECT_NEAR(rotZ(body), 10, 1.5f);
    // One frame more than the clip needs, so the end is passed even if rounding leaves the 60th
    // frame just short of it.
    step(31);
    EXPECT_FALSE(anim->isPlaying("Bowing"));
    EXPECT_NEAR(rotZ(body), 50, 1e-3f);
}

TEST_F(AnimTest, WrapModesAndAQueuedStateThatStartsWhenTheOthersEnd) {
    auto shot = clip("Shot");
    // Half a second long, so the shot ends after 30 frames. It is still running after the first 20
    // and over after 10 more.
    shot->rotation("Body/ArmR", {{0, 0}, {0.5f, 90}}, false);
    auto idle = clip("Idle", WrapMode::Loop);
    idle->rotation("Body/ArmR", {{0, 0}, {1, 40}}, false);
    auto breathe = clip("Breathe", WrapMode::PingPong);
    breathe->keys("Body", AnimProperty::ScaleY, {{0, 1}, {1, 2}});
    anim->addClip(shot);
    anim->addClip(idle)->weight = 0.1f;
    anim->addClip(breathe)->layer = 3;

    anim->play("Shot");
    anim->playQueued("Idle");
    EXPECT_FALSE(anim->isPlaying("Idle"));
    step(20);
    EXPECT_TRUE(anim->isPlaying("Shot"));
    EXPECT_FALSE(anim->isPlaying("Idle")) << "waits for the shot to complete";
    step(10);
    EXPECT_FALSE(anim->isPlaying("Shot"));
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_NEAR(anim->state("Idle")->time, 0, 1e-6f) << "queued states start from the top";
    // One and a half loops leave the idle clip at 0.5 seconds, where the arm is at 40 × 0.5 = 20.
    step(90); // 1.5 s of a 1 s loop
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_NEAR(rotZ(arm), 20, 0.5f) << "a lone state of weight 0.1 still poses fully";

    // A queue behind a looping state of its layer waits for it to be stopped; states on other
    // layers do not hold it back.
    anim->play("Breathe");
    anim->playQueued("Shot");
    // The clip grows for 60 frames up to a scale of 2, then runs backwards, so 30 frames later it
    // has come down to 1.5.
    step(60);
    EXPECT_NEAR(body->transform()->localScale().y, 2, 0.02f);
    step(30);
    EXPECT_NEAR(body->transform()->localScale().y, 1.5f, 0.02f) << "ping-pong comes back";
    EXPECT_FALSE(anim->isPlaying("Shot"));
    // Stopping the looping state frees its layer, and the queued shot starts on the next frame
    // although another layer is still busy.
    anim->stop("Idle");
    step();
    EXPECT_TRUE(anim->isPlaying("Shot"));
    EXPECT_TRUE(anim->isPlaying("Breathe"));
}

TEST_F(AnimTest, HigherLayersOverrideAndWeightsBlendWithinALayer) {
    // Flat curves give the same value at any time, so the result depends on layers and weights
    // alone.
    auto low = clip("Low", WrapMode::Loop);
    low->keys("Body", AnimProperty::PositionX, {{0, 10}, {1, 10}});
    auto high = clip("High", WrapMode::Loop);
    high->keys("Body", AnimProperty::PositionX, {{0, 50}, {1, 50}});
    auto other = clip("Other", WrapMode::Loop);
    other->keys("Body/Head", AnimProperty::RotationZ, {{0, 30}, {1, 30}});
    anim->addClip(low);
    anim->addClip(high);
    anim->addClip(other)->layer = 9;
    // A top layer takes its weight as a share and leaves the rest to the layer below. In the last
    // case that is 50 × 0.25 + 10 × 0.75 = 20. On a shared layer the weights are divided by their
    // sum, so 0.2 and 0.2 give (10 + 50) / 2 = 30.
    struct Case {
        int lowLayer, highLayer;
        float lowWeight, highWeight, expected;
    } cases[] = {
        {0, 1, 1, 1, 50},      // the higher layer takes it all
        {1, 0, 1, 1, 10},      // and the other way round
        {0, 0, 1, 3, 40},      // same layer: (10*1 + 50*3) / 4
        {0, 0, 0.2f, 0.2f, 30}, // light weights still normalise to a full pose
        {0, 1, 1, 0.5f, 30},   // half a top layer leaves half for the one below
        {0, 1, 1, 0.25f, 20},
    };
    for (const auto& c : cases) {
        anim->state("Low")->layer = c.lowLayer;
        anim->state("Low")->weight = c.lowWeight;
        anim->state("High")->layer = c.highLayer;
        anim->state("High")->weight = c.highWeight;
        // StopAll also clears whatever the previous case left playing.
        anim->play("Low", PlayMode::StopAll);
        anim->play("High", PlayMode::StopSameLayer);
        anim->play("Other");
        ASSERT_EQ(anim->isPlaying("Low"), c.lowLayer != c.highLayer) << "play stops its own layer only";
        // Brings the low state back where the play of the high one stopped it. On a shared layer
        // this stops the high one in turn, which is why the blend below has to start it again.
        anim->play("Low", PlayMode::StopSameLayer);
        // The 1 is the blend's own target, reached at once because the fade takes no time. The
        // state's weight still counts on top of it: the case with weight 3 expects 40, not the
        // even mix of 30.
        if (c.lowLayer == c.highLayer) anim->blend("High", 1, 0);
        anim->sample();
        EXPECT_NEAR(body->transform()->localPosition().x, c.expected, 1e-3f)
            << c.lowLayer << "/" << c.highLayer << " " << c.lowWeight << "/" << c.highWeight;
        EXPECT_NEAR(rotZ(head), 30, 1e-3f) << "a property only one state drives is that state's";
    }
}

TEST_F(AnimTest, APropertyNoStateDrivesAnyMoreIsLeftWhereItIs) {
    auto slide = clip("Slide", WrapMode::Loop);
    slide->keys("Body", AnimProperty::PositionX, {{0, 10}, {1, 10}}).keys("Body/ArmR", AnimProperty::RotationZ, {{0, 40}, {1, 40}});
    auto nod = clip("Nod", WrapMode::Loop);
    nod->keys("Body/Head", AnimProperty::RotationZ, {{0, 20}, {1, 20}});
    anim->addClip(slide);
    anim->addClip(nod);
    anim->play("Slide");
    anim->sample();
    ASSERT_NEAR(body->transform()->localPosition().x, 10, 1e-4f);
    anim->play("Nod", PlayMode::StopAll);
    // Moved by hand after the clip that drove these limbs has stopped. Repeated samples must
    // neither write the old values again nor return the limbs to a rest pose.
    body->transform()->setLocalPosition({3, 0, 0});
    arm->transform()->setLocalEulerZ(-5);
    for (int i = 0; i < 3; ++i) anim->sample();
    EXPECT_NEAR(body->transform()->localPosition().x, 3, 1e-4f);
    EXPECT_NEAR(rotZ(arm), -5, 1e-3f);
    EXPECT_NEAR(rotZ(head), 20, 1e-3f);
    anim->play("Slide"); // and takes it up again when one does
    anim->sample();
    EXPECT_NEAR(body->transform()->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(rotZ(head), 20, 1e-3f);
}

TEST_F(AnimTest, CrossFadeBlendsThenStopsTheOldState) {
    auto a = clip("A", WrapMode::Loop);
    a->keys("Body", AnimProperty::PositionX, {{0, 0}, {1, 0}});
    auto b = clip("B", WrapMode::Loop);
    b->keys("Body", AnimProperty::PositionX, {{0, 100}, {1, 100}});
    anim->addClip(a);
    anim->addClip(b);
    anim->play("A");
    step();
    anim->crossFade("B", 0.5f);
    // Halfway through the 30-frame fade the mix of 0 and 100 is near 50. A frame shifts it by
    // about 3.3, so the tolerance is less than one frame.
    step(15);
    EXPECT_NEAR(body->transform()->localPosition().x, 50, 2);
    // 31 frames in all carry the fade past its end, where the old state must be stopped and not
    // merely faded to nothing.
    step(16);
    EXPECT_NEAR(body->transform()->localPosition().x, 100, 1e-3f);
    EXPECT_FALSE(anim->isPlaying("A"));
}

TEST_F(AnimTest, EventsCallTheirHookByNameOnceEachPass) {
    auto* rec = figure->addComponent<HookRecorder>();
    auto chem = clip("Chem", WrapMode::Loop);
    chem->rotation("Body/ArmR", {{0, 0}, {0.5f, -60}, {1, 0}}).event(0, "SlashStart").event(0.5f, "ConStickmanShieldGaydame");
    anim->addClip(chem);
    anim->play("Chem");
    // 29 frames are about 0.48 seconds, just before the event at 0.5, and two more frames pass it.
    // Another 60 bring the time to about 1.52 seconds, past the loop's start at 1 and the event at
    // 1.5, which makes four calls.
    step(29);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"SlashStart"}));
    step(2);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"SlashStart", "ConStickmanShieldGaydame"}));
    step(60);
    EXPECT_EQ(rec->calls.size(), 4u) << "each loop fires each event again";
    // A hook that throws is logged and the clip plays on.
    class Thrower : public Component {
        GAME_COMPONENT(Thrower)
    public:
        bool onMessage(std::string_view) override { throw std::runtime_error("hook broke"); }
    };
    auto* thrower = figure->addComponent<Thrower>();
    {
        LogCapture log;
        step(60);
        EXPECT_TRUE(log.contains(LogLevel::Error, "hook broke"));
    }
    // Removed so that it does not keep throwing on each later pass.
    destroy(thrower);
    step();
    EXPECT_TRUE(anim->isPlaying("Chem"));
    // A hook that destroys the figure ends the player cleanly.
    class Killer : public Component {
        GAME_COMPONENT(Killer)
    public:
        // The recorder is still attached and returns true, so the test also relies on that answer
        // not keeping the hook from other components.
        bool onMessage(std::string_view n) override {
            // Destroys the figure from inside a hook that its own player is calling, so the player
            // must not go on using the object afterwards.
            if (n == "SlashStart") destroy(gameObject());
            return true;
        }
    };
    figure->addComponent<Killer>();
    // Tests false once the object is gone, where the plain pointer would dangle. The 60 frames
    // cover a full loop, so the start event is sure to come.
    Ref<GameObject> handle(figure);
    step(60);
    EXPECT_FALSE(handle);
}

TEST_F(AnimTest, DisabledPlayerFreezesAndBadNamesAreHarmless) {
    auto walk = clip("Walk", WrapMode::Loop);
    // The second curve names a limb the figure does not have. The body's curve must play on
    // regardless.
    walk->rotation("Body", {{0, 0}, {1, 90}}, false).rotation("Body/LegMissing", {{0, 0}, {1, 10}});
    anim->addClip(walk);
    // Opened before the clip first plays, so the report about the missing limb is captured.
    LogCapture log;
    anim->play("Walk");
    step(30);
    float held = rotZ(body);
    EXPECT_NEAR(held, 45, 1);
    anim->setEnabled(false);
    step(30);
    // Compared exactly, because a disabled player should write nothing at all. The pose then moves
    // on from the held angle when it is enabled again.
    EXPECT_EQ(rotZ(body), held);
    anim->setEnabled(true);
    step(15);
    EXPECT_GT(rotZ(body), held);
    EXPECT_EQ(log.count("LegMissing"), 1u) << "a missing limb is reported once";
    EXPECT_FALSE(anim->play("Nope"));
    anim->playQueued("Nope");
    anim->crossFade("Nope");
    anim->stop("Nope");
    EXPECT_TRUE(log.contains("no state 'Nope'"));
    // Not a number would spoil later time sums, so the state has to keep a finite time when it is
    // given one.
    anim->state("Walk")->setNormalizedTime(NAN);
    EXPECT_TRUE(std::isfinite(anim->state("Walk")->time));
}

TEST_F(AnimTest, CopiedFiguresAnimateTheirOwnLimbs) {
    auto wave = clip("Wave", WrapMode::ClampForever);
    wave->rotation("Body/ArmR", {{0, 0}, {0.5f, 70}}, false);
    anim->addClip(wave);
    // Set before the copy is made, so the copy carries it too. Both figures then start the clip by
    // themselves, without a call to play.
    anim->defaultClip = "Wave";
    GameObject* copy = instantiate(figure);
    step(60);
    EXPECT_NEAR(rotZ(copy->find("Body/ArmR")), 70, 1e-3f);
    EXPECT_NEAR(rotZ(arm), 70, 1e-3f);
    EXPECT_TRUE(copy->getComponent<Animation>()->isPlaying("Wave")) << "clamp-forever keeps playing";
    anim->stop();
    // Bent by hand after the original's player has stopped. Only the copy's own player, still
    // holding its last pose, can bring the arm back to 70.
    copy->find("Body/ArmR")->transform()->setLocalEulerZ(5);
    step();
    EXPECT_NEAR(rotZ(copy->find("Body/ArmR")), 70, 1e-3f) << "the copy's player is its own";
}

// ---------------------------------------------------------------- animator

class AnimatorTest : public AnimTest {
protected:
    Animator* animator = nullptr;
    void SetUp() override {
        auto idle = clip("IdleClip", WrapMode::Loop);
        // Each state holds the body at its own fixed height, 0 for Idle, 100 for AnimCoinPlus and
        // -50 for Walk, so the height tells which state is posing.
        idle->keys("Body", AnimProperty::PositionY, {{0, 0}, {1, 0}});
        auto plus = clip("PlusClip");
        plus->keys("Body", AnimProperty::PositionY, {{0, 100}, {0.5f, 100}});
        auto walk = clip("WalkClip", WrapMode::Loop);
        walk->keys("Body", AnimProperty::PositionY, {{0, -50}, {1, -50}});
        auto ctl = std::make_shared<AnimatorController>();
        ctl->state("Idle", idle).state("AnimCoinPlus", plus).state("Walk", walk);
        ctl->onTrigger("", "AnimCoinPlus", "plus", 0).afterEnd("AnimCoinPlus", "Idle", 0);
        ctl->onBool("Idle", "Walk", "walking", true, 0).onBool("Walk", "Idle", "walking", false, 0);
        GameObject* g = GameObject::create("Flash");
        GameObject::create("Body", g);
        animator = g->addComponent<Animator>();
        animator->controller = ctl;
    }
    float y() { return animator->gameObject()->find("Body")->transform()->localPosition().y; }
};

TEST_F(AnimatorTest, TriggersAndBoolsDriveTransitions) {
    step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("plus");
    step();
    EXPECT_EQ(animator->currentStateName(), "AnimCoinPlus");
    EXPECT_EQ(y(), 100);
    EXPECT_FALSE(animator->GetBool("plus")) << "a trigger is used up by its transition";
    // The coin clip lasts 0.5 seconds, or 30 frames, and one more frame makes sure the return to
    // Idle has been taken.
    step(31);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "back once the clip is done";
    EXPECT_EQ(y(), 0);

    animator->SetBool("walking", true);
    step();
    EXPECT_EQ(animator->currentStateName(), "Walk");
    step(10);
    EXPECT_EQ(animator->currentStateName(), "Walk") << "a held bool does not restart the state";
    EXPECT_EQ(y(), -50);
    animator->SetBool("walking", false);
    step();
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetTrigger("plus");
    // Taken back before a frame has run, so no transition ever sees the trigger.
    animator->ResetTrigger("plus");
    step(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // Switches at once, without a frame in between. No step may follow before the checks, because
    // walking is false and the transition from Walk would lead back to Idle.
    animator->Play("Walk", 0.5f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_NEAR(animator->currentNormalizedTime(), 0.5f, 1e-5f);
    LogCapture log;
    animator->Play("Nowhere");
    animator->SetTrigger("nothing");
    // The parameter exists but is a trigger, so setting it as a bool is reported as a wrong type,
    // not as a missing name.
    animator->SetBool("plus", true);
    EXPECT_TRUE(log.contains("no state 'Nowhere'"));
    EXPECT_TRUE(log.contains("'nothing' does not exist"));
    EXPECT_TRUE(log.contains("another type"));
}

TEST_F(AnimatorTest, CrossFadedTransitionBlends) {
    // Works on a copy, which keeps the states while its transitions are replaced, so the
    // controller built in SetUp stays as it was.
    auto ctl = std::make_shared<AnimatorController>(*animator->controller);
    ctl->transitions.clear();
    ctl->onTrigger("Idle", "Walk", "go", 0.5f);
    animator->controller = ctl;
    step();
    animator->SetTrigger("go");
    step();
    EXPECT_TRUE(animator->IsInTransition());
    // 15 of the fade's 30 frames have run, so the height is about halfway between 0 and -50. The
    // 16 frames after that carry it past the end.
    step(14);
    EXPECT_NEAR(y(), -25, 3);
    step(16);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(y(), -50);
}

// ---------------------------------------------------------------- skeleton

class SkeletonTest : public test::EngineTest {
protected:
    GameObject* chest = GameObject::create("Chest");
    GameObject* lid = GameObject::create("Lid", chest);
    SkeletonAnimation* sk = chest->addComponent<SkeletonAnimation>();
    void SetUp() override {
        auto open = clip("chest_open");
        open->rotation("Lid", {{0, 0}, {0.7f, 100}}, false);
        auto openIdle = clip("chest_open_idle", WrapMode::Loop);
        openIdle->rotation("Lid", {{0, 100}, {0.5f, 110}, {1, 100}}, false);
        auto idle = clip("chest_idle", WrapMode::Loop);
        idle->rotation("Lid", {{0, 0}, {1, 0}});
        auto glow = clip("chest_glow");
        glow->rotation("Lid", {{0, -5}, {1, -5}});
        auto data = std::make_shared<SkeletonData>();
        // Tracks use the names registered here, not the clips' own names: in-time_open plays the
        // clip called chest_open. The number is the length by which a track decides when an
        // animation is complete.
        data->add("in-time_open", 0.7f, open).add("open_idle", 1.f, openIdle).add("idle", 1.f, idle).add("glow", 1.f, glow);
        sk->skeleton = data;
    }
};

TEST_F(SkeletonTest, SetQueueCompleteAndLoopOnTracks) {
    std::vector<std::string> log;
    sk->onComplete.add([&](TrackEntry& e) { log.push_back("complete " + e.animation); });
    sk->onEnd.add([&](TrackEntry& e) { log.push_back("end " + e.animation); });
    auto entry = sk->setAnimation(0, "in-time_open", false);
    ASSERT_TRUE(entry);
    int ownComplete = 0;
    // This callback belongs to the one entry, whereas those added above hear about each entry on
    // the component.
    entry->onComplete = [&](TrackEntry&) { ++ownComplete; };
    // The delay equals the length of the opening animation, so the idle loop takes over just as
    // the lid is fully open.
    auto queued = sk->addAnimation(0, "open_idle", true, 0.7f);
    EXPECT_EQ(sk->animationName(), "in-time_open");
    // 21 frames are 0.35 seconds, half of the opening, which puts the lid at 50. The next 21
    // finish it and hand over to the queued loop.
    step(21);
    EXPECT_NEAR(rotZ(lid), 50, 1);
    step(21);
    EXPECT_EQ(ownComplete, 1);
    EXPECT_EQ(sk->animationName(), "open_idle");
    EXPECT_EQ(log, (std::vector<std::string>{"complete in-time_open", "end in-time_open"}));
    step(60); // one loop of open_idle
    EXPECT_EQ(queued->completions, 1);
    EXPECT_NEAR(rotZ(lid), 100, 1);
    step(120);
    EXPECT_EQ(queued->completions, 3);
    EXPECT_EQ(ownComplete, 1) << "a one-off completes once";

    // A higher track poses over a lower one; clearing it gives the pose back.
    sk->setAnimation(1, "glow", false);
    step();
    EXPECT_NEAR(rotZ(lid), -5, 1e-3f);
    sk->clearTrack(1);
    // The lower track has now run about 196 frames since it started, three loops and 16 frames.
    // That is 0.27 seconds into the loop, where the lid is near 100 + 10 × 0.27 / 0.5 = 105.
    step(15);
    EXPECT_NEAR(rotZ(lid), 105, 1);
}

TEST_F(SkeletonTest, DelaysCountFromThePreviousStartOrEnd) {
    sk->setAnimation(0, "idle", true);
    // A delay of 0 does not start it at once: it waits until the looping idle has completed a run
    // of one second, between frames 59 and 61.
    sk->addAnimation(0, "in-time_open", false, 0); // after one run of idle
    step(59);
    EXPECT_EQ(sk->animationName(), "idle");
    step(2);
    EXPECT_EQ(sk->animationName(), "in-time_open");
    sk->clearTracks();
    EXPECT_EQ(sk->animationName(), "");
    sk->addAnimation(2, "glow", false, 0.5f); // on an empty track: after the delay
    step(29);
    EXPECT_EQ(sk->animationName(2), "");
    step(2);
    EXPECT_EQ(sk->animationName(2), "glow");

    // Callbacks may restart the track they are told about.
    int rounds = 0;
    auto e = sk->setAnimation(0, "in-time_open", false);
    e->onComplete = [&](TrackEntry&) {
        ++rounds;
        // Replaces the entry whose callback is still running. The replaced entry must not complete
        // a second time, so the count stays at 1.
        sk->setAnimation(0, "idle", true);
    };
    step(45);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(sk->animationName(), "idle");

    LogCapture capture;
    EXPECT_FALSE(sk->setAnimation(0, "missing", false));
    // The animation exists, so the refusal comes from the track number alone.
    EXPECT_FALSE(sk->addAnimation(99, "idle", true));
    EXPECT_TRUE(capture.contains("no animation 'missing'"));
    EXPECT_TRUE(capture.contains("track 99"));
}

TEST_F(SkeletonTest, StartingAnimationAndTimeScaleZero) {
    GameObject* boss = GameObject::create("BossAppear");
    GameObject::create("Lid", boss);
    auto* s2 = boss->addComponent<SkeletonAnimation>();
    (void)s2;
    // Switched off while its fields are filled in, because the starting animation is taken up when
    // the object becomes active. The pose is then there at once, before any frame has run.
    boss->setActive(false);
    s2->skeleton = sk->skeleton;
    s2->startingAnimation = "open_idle";
    boss->setActive(true);
    EXPECT_EQ(s2->animationName(), "open_idle");
    EXPECT_NEAR(rotZ(boss->find("Lid")), 100, 1e-3f) << "posed from the first frame";
    Time::setTimeScale(0);
    step(30);
    EXPECT_NEAR(s2->current()->trackTime, 0, 1e-6f);
    // With the time scale still at 0, the track now follows unscaled time, and 30 frames move it
    // on by half a second.
    s2->ignoreTimeScale = true;
    step(30);
    EXPECT_NEAR(s2->current()->trackTime, 0.5f, 1e-3f);
}

} // namespace
