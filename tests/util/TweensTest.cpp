/*
 * Checks time-driven animation components by stepping the engine frame by frame and reading back
 * values, positions and component state. Single tweens report through lambdas that write into test
 * locals, on scaled, unscaled or fixed-step time. The group tests build a row of objects, activate
 * it so the group prepares its tweens, then start it and step until the staggered members settle.
 * Match state and time scale are shared across the program, so tests that change them depend on
 * them being put back. The last test covers sprite switching, which needs no stepping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"
#include "util/MatchPhase.h"
#include "util/ObjectSwitchImage.h"
#include "util/PositionAnimGroup.h"
#include "util/TweenAction.h"

using namespace game;
using namespace game::test;

namespace {

class TweensTest : public EngineTest {
protected:
    // The match flag lives outside the fixture, so it is cleared on both sides: a test that leaves
    // it set would keep groups still in later tests.
    TweensTest() { MatchPhase::current().playing = false; }
    ~TweensTest() override { MatchPhase::current().playing = false; }
};

TEST_F(TweensTest, TweenActionRunsFromStartToExactEndThenLeaves) {
    GameObject* go = GameObject::create("Tweened");
    std::vector<float> values;
    int finished = 0, started = 0;
    TweenAction* tween = TweenAction::addTweenAction(
        go, [&](float v) { values.push_back(v); }, {0, 1}, 0.4f);
    tween->onStart = [&] {
        ++started;
        EXPECT_TRUE(values.empty()) << "onStart runs before the first value";
    };
    tween->onFinish = [&] { ++finished; };
    // At 60 frames a second this is 0.5 s, enough for the 0.4 s tween to finish and remove itself.
    step(30);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 1) << "the end value exactly, not an interpolation near it";
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GE(values[i], values[i - 1]);
    // With a linear run the middle sample falls near half the duration, so it sits near 0.5.
    EXPECT_NEAR(values[values.size() / 2], 0.5f, 0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(go->getComponent<TweenAction>(), nullptr);
    // The count is taken after the tween has gone, so a late callback would show up as a larger
    // size.
    size_t calls = values.size();
    step(10);
    EXPECT_EQ(values.size(), calls);
}

TEST_F(TweensTest, TweenActionTimeScaleAndCurve) {
    Time::setTimeScale(0);
    GameObject* go = GameObject::create("Paused");
    // -1 lies outside the 2 to 4 range, so reading 2 later proves the callback ran and delivered
    // the start value.
    float scaled = -1, unscaled = -1;
    int scaledDone = 0, unscaledDone = 0;
    auto* a = TweenAction::addTweenAction(
        go, [&](float v) { scaled = v; }, {2, 4}, 0.5f);
    a->onFinish = [&] { ++scaledDone; };
    auto* b = TweenAction::addTweenAction(
                  go, [&](float v) { unscaled = v; }, {2, 4}, 0.5f)
                  ->ignoreTimeScale(true);
    b->onFinish = [&] { ++unscaledDone; };
    EXPECT_TRUE(b->_ignoreTimeScale);
    step(15); // a quarter second of real time
    EXPECT_EQ(scaled, 2) << "a paused game holds the start value";
    // Half of the 0.5 s duration has passed: 2 + (4 - 2) * 0.5 = 3.
    EXPECT_NEAR(unscaled, 3, 0.05f);
    // 31 frames in total is about 0.517 s, just past the unscaled tween's end.
    step(16);
    EXPECT_EQ(unscaledDone, 1);
    EXPECT_EQ(unscaled, 4);
    step(60);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(scaled, 2);
    // The next tween runs on scaled time and would hold at 10 without this. The paused tween also
    // resumes here and writes to its captured locals, which must therefore outlive the remaining
    // steps.
    Time::setTimeScale(1);

    // A curve maps progress without clamping: an overshooting curve runs past the end value.
    Curve overshoot = Curve::linearKeys({{0, 0}, {0.5f, 1.5f}, {1, 1}});
    float seen = 0, peak = 0;
    TweenAction::addTweenAction(
        go,
        [&](float v) {
            seen = v;
            peak = std::max(peak, v);
        },
        {10, 20}, 1.f, overshoot);
    step(70);
    // The middle key gives progress 1.5 at half time: 10 + (20 - 10) * 1.5 = 25. The last key
    // brings it back to 1, hence the final 20.
    EXPECT_NEAR(peak, 25, 0.5f);
    EXPECT_EQ(seen, 20);
}

TEST_F(TweensTest, FixedUpdateTweenStepsWithThePhysicsClock) {
    GameObject* go = GameObject::create("Fixed");
    std::vector<float> values;
    TweenActionFixedUpdate::addTweenAction(
        go, [&](float v) { values.push_back(v); }, {1, 0}, 0.1f);
    // A null host yields a null result instead of a tween, so callers can test the return value.
    EXPECT_EQ(TweenActionFixedUpdate::addTweenAction(
                  nullptr, [](float) {}, {0, 1}, 1),
              nullptr);
    step(20);
    // Start, then one value per 1/60 s step: 1/6, 2/6 ... and the end on the sixth.
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values.front(), 1);
    // Three of six steps are done and the range runs downwards: 1 - 3/6 = 0.5.
    EXPECT_NEAR(values[3], 0.5f, 1e-4f);
    EXPECT_EQ(values.back(), 0);
    EXPECT_EQ(go->getComponent<TweenActionFixedUpdate>(), nullptr);
}

// A canvas with a row of five buttons, each with its own position tween.
struct Row {
    GameObject* group;
    std::vector<GameObject*> members;
};

// Returns the row with its group still inactive; the caller activates it to trigger setup. Passing
// false leaves the buttons without tweens, so that a later Attach has to add them.
Row makeRow(const char* name, bool withTweens = true) {
    Row row;
    GameObject* canvas = GameObject::createRect("Canvas");
    GameObject* holder = GameObject::createRect(name, canvas);
    holder->setActive(false); // the group wakes once its fields are in, as a template copy would
    for (int i = 0; i < 5; ++i) {
        GameObject* b = GameObject::createRect("Button" + std::to_string(i), holder);
        b->rectTransform()->setAnchoredPosition({100.f * i, 0});
        // Differs from the group's 0.25, so a test can tell that the group's duration replaces the
        // member's own.
        if (withTweens) b->addComponent<TweenPosition>()->duration = 0.2f;
        row.members.push_back(b);
    }
    auto* g = holder->addComponent<PositionAnimGroup>();
    for (auto* m : row.members)
        g->groupObjects.emplace_back(m);
    g->delayTween = 0.1f;
    // An offset from each button's resting place, not a target: button 2 rests at (200, 0) and
    // starts from (200, -300).
    g->move = {0, -300, 0};
    g->duration = 0.25f;
    row.group = holder;
    return row;
}

TEST_F(TweensTest, PositionGroupSlidesMembersInStaggeredOnRealTime) {
    Row row = makeRow("MenuButtons");
    row.group->setActive(true);
    auto* g = row.group->getComponent<PositionAnimGroup>();
    ASSERT_EQ(g->groupTweener.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        TweenPosition* t = g->groupTweener[size_t(i)];
        EXPECT_EQ(t->from, (Vec2{100.f * i, -300}));
        EXPECT_EQ(t->to, (Vec2{100.f * i, 0}));
        EXPECT_FLOAT_EQ(t->duration, 0.25f);
        EXPECT_EQ(row.members[size_t(i)]->rectTransform()->anchoredPosition(), t->from)
            << "parked at the start";
    }

    Time::setTimeScale(0); // a paused game: the menu still animates
    g->StartTween();
    // -1 marks a member not yet seen playing; the loop below records only the first frame on which
    // each one plays.
    std::vector<double> startedAt(5, -1);
    for (int f = 0; f < 60; ++f) {
        step();
        for (size_t i = 0; i < 5; ++i)
            if (startedAt[i] < 0 && g->groupTweener[i]->isPlaying()) startedAt[i] = Time::unscaledTime();
    }
    for (double s : startedAt)
        ASSERT_GE(s, 0);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_GT(startedAt[i], startedAt[i - 1]);
    // Five members have four gaps, 4 * 0.1 = 0.4 s. Starts are only noticed on whole frames, hence
    // the tolerance of one and a half frames.
    EXPECT_NEAR(startedAt[4] - startedAt[0], 0.4, 1.5 / 60) << "five members 0.1 s apart";
    step(30);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(row.members[i]->rectTransform()->anchoredPosition(), (Vec2{100.f * i, 0}));

    g->PlayTweenReverse();
    step(90);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(row.members[i]->rectTransform()->anchoredPosition(), (Vec2{100.f * i, -300})) << "back out";
    Time::setTimeScale(1);
}

TEST_F(TweensTest, GroupsStayStillDuringAMatch) {
    Row row = makeRow("MenuButtons");
    row.group->setActive(true);
    auto* g = row.group->getComponent<PositionAnimGroup>();
    // Set after activation, so the members are already parked at their start positions when
    // StartTween is called.
    MatchPhase::current().playing = true;
    g->StartTween();
    step(60);
    for (auto& t : g->groupTweener)
        EXPECT_FALSE(t->isPlaying());
    // One second would be enough for the whole row to slide in (0.4 s of stagger plus 0.25 s), yet
    // button 2 is still parked.
    EXPECT_EQ(row.members[2]->rectTransform()->anchoredPosition(), (Vec2{200, -300}));
}

TEST_F(TweensTest, CoinButtonGroupSetsUpWhenActivatedAndAfterAttach) {
    Row row = makeRow("CanvasBtnCoin", false);
    row.group->setActive(true);
    auto* g = row.group->getComponent<PositionAnimGroup>();
    step();
    // No member had a tween yet: nothing to set up.
    for (auto& t : g->groupTweener)
        EXPECT_FALSE(t);
    // Attach gives each member lacking a tween a new one and fills the list in member order.
    g->Attach();
    ASSERT_EQ(g->groupTweener.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(g->groupTweener[i]);
        EXPECT_EQ(g->groupTweener[i]->gameObject(), row.members[i]);
        EXPECT_EQ(g->groupTweener[i]->from, (Vec2{100.f * i, -300}));
    }
    g->Attach(); // a second attach adds nothing
    EXPECT_EQ(row.members[0]->getComponents<TweenPosition>().size(), 1u);
}

TEST_F(TweensTest, ScaleGroupPopsMembersFromTo) {
    GameObject* holder = GameObject::createRect("Icons");
    holder->setActive(false);
    std::vector<GameObject*> members;
    for (int i = 0; i < 3; ++i) {
        GameObject* m = GameObject::createRect("Icon" + std::to_string(i), holder);
        if (i != 1) m->addComponent<TweenScale>(); // the middle one has none yet
        members.push_back(m);
    }
    auto* g = holder->addComponent<ScaleAnimGroup>();
    for (auto* m : members)
        g->groupObjects.emplace_back(m);
    g->from = {0.2f, 0.2f, 1};
    g->to = {1, 1, 1};
    g->duration = 0.2f;
    g->delayTween = 0.05f;
    holder->setActive(true);
    // The member without a tween keeps an empty slot, so indexes still match groupObjects; check
    // an entry before using it.
    ASSERT_EQ(g->groupTweener.size(), 3u);
    EXPECT_FALSE(g->groupTweener[1]);
    EXPECT_EQ(members[0]->transform()->localScale(), (Vec3{0.2f, 0.2f, 1}));
    g->StartTween();
    // The last member needs 2 * 0.05 + 0.2 = 0.3 s, and 40 frames give about 0.67 s.
    step(40);
    EXPECT_EQ(members[2]->transform()->localScale(), (Vec3{1, 1, 1}));
    g->Attach();
    EXPECT_NE(members[1]->getComponent<TweenScale>(), nullptr);
    EXPECT_TRUE(g->groupTweener[1]);
}

TEST_F(TweensTest, ObjectSwitchImageSwapsTheImageSprite) {
    // Ids 0 and 1 are used below, so the test stops here if fewer than two sprites are loaded.
    ASSERT_GE(Sprites::count(), 2);
    GameObject* go = GameObject::createRect("Switch");
    auto* image = go->addComponent<Image>();
    auto* sw = go->addComponent<ObjectSwitchImage>();
    sw->type1Sprite = SpriteHandle::fromId(0);
    sw->type2Sprite = SpriteHandle::fromId(1);
    sw->type2();
    EXPECT_EQ(image->sprite, SpriteHandle::fromId(1));
    sw->type1();
    EXPECT_EQ(image->sprite, SpriteHandle::fromId(0));

    // The capture has to exist before the call. With no Image on the object, the switch logs a
    // message containing the object's name.
    LogCapture log;
    GameObject::create("NoImage")->addComponent<ObjectSwitchImage>()->type1();
    EXPECT_TRUE(log.contains("NoImage"));
}

} // namespace
