/*
 * Drives a number label frame by frame and reads back the text it shows. The fixture builds one
 * object holding a Text and the CountUpLabel that writes to it, already showing 100; each test
 * then sets a target, steps frames and compares. Frame counts stand in for time at sixty frames a
 * second, so a 0.5 s count is due after 30 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"
#include "util/CountUpLabel.h"

using namespace game;

namespace {

class CountUpLabelTest : public test::EngineTest {
protected:
    CountUpLabelTest() {
        GameObject* go = GameObject::createRect("Counter");
        text = go->addComponent<Text>();
        counter = go->addComponent<CountUpLabel>();
        counter->label = text;
        counter->show(100);
        step();
    }
    // The label's number after each of n frames.
    std::vector<int> frames(int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            step();
            // stoi stops at a comma, so "1,234" would read as 1: tests that use this must leave
            // the separators off.
            seen.push_back(std::stoi(text->text));
        }
        return seen;
    }
    Text* text = nullptr;
    CountUpLabel* counter = nullptr;
};

TEST_F(CountUpLabelTest, ClimbsThroughTheValuesAndEndsOnTheTargetInTime) {
    EXPECT_EQ(text->text, "100");
    counter->countTo(160, 0.5f);
    const auto seen = frames(40);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    EXPECT_GT(seen[10], 100);
    EXPECT_LT(seen[10], 160) << "still counting a sixth of a second in";
    // Index 31 is the 32nd frame, about 0.53 s, which leaves two frames of slack after the 30 the
    // count needs.
    EXPECT_EQ(seen[31], 160) << "done within half a second";
    EXPECT_FALSE(counter->counting());
    counter->countTo(40, 0.2f);
    const auto down = frames(20);
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend())) << "spending counts down";
    EXPECT_EQ(down.back(), 40);
}

TEST_F(CountUpLabelTest, ANewTargetTakesOverFromTheNumberShown) {
    counter->countTo(200, 0.5f);
    step(10);
    const int midway = counter->shown();
    ASSERT_GT(midway, 100);
    ASSERT_LT(midway, 200);
    counter->countTo(150, 0.5f);
    // Starting the list at midway makes a jump back to 100 on the change of target show up as a
    // fall.
    std::vector<int> seen{midway};
    for (int v : frames(40))
        seen.push_back(v);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.back(), 150);
}

TEST_F(CountUpLabelTest, TheSameTargetAgainDoesNotRestartTheCount) {
    counter->countTo(200, 0.5f);
    step(20);
    counter->countTo(200, 0.5f); // a refresh after the wallet already told the label
    // A restart at frame 20 would have had just 12 of its 30 frames by the check.
    step(12);
    EXPECT_EQ(text->text, "200") << "ends when the first count ends";
}

TEST_F(CountUpLabelTest, RunsOnRealTimeAndWaitsOutItsDelay) {
    Time::setTimeScale(0);
    counter->countTo(130, 0.2f, 0.3f);
    // 15 frames are 0.25 s, inside the 0.3 s delay. The next 20 reach about 0.58 s, past delay
    // plus duration.
    step(15);
    EXPECT_EQ(text->text, "100") << "nothing moves during the delay";
    step(20);
    EXPECT_EQ(text->text, "130") << "a paused game still settles";
    Time::setTimeScale(1);
}

TEST_F(CountUpLabelTest, AHiddenLabelShowsItsTarget) {
    counter->countTo(180, 1.f);
    step(5);
    counter->gameObject()->setActive(false);
    // No frame runs between hiding and this check, so the label has to settle within setActive
    // itself.
    EXPECT_EQ(text->text, "180") << "hidden mid-count";
    counter->countTo(190, 1.f);
    EXPECT_EQ(text->text, "190") << "told while hidden";
    counter->gameObject()->setActive(true);
    step(3);
    EXPECT_EQ(text->text, "190");
}

TEST_F(CountUpLabelTest, ThousandsSeparatorsAndZeroDuration) {
    counter->thousandsSeparators = true;
    counter->countTo(1234567, 0);
    EXPECT_EQ(text->text, "1,234,567") << "no time: shown at once";
    EXPECT_EQ(counter->target(), 1234567);
}

} // namespace
