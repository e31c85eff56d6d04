/*
 * Plays scripted mouse, touch and key input into a bare Input and checks what a game would read on
 * each frame. The ScriptedInput tests build a chain of commands, then run() pumps it to the end
 * and returns one Frame per pass, so a frame count also checks the script's timing. The InputState
 * tests skip the script and push raw events, then open and close frames by hand. Events pushed
 * before beginFrame are the ones that frame reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Runs the script against a bare input state, one frame per pump, recording what reads saw.
struct Frame {
    int touches = 0;
    // Pairs of finger id and phase in the order touches() gives them, so comparing whole vectors
    // checks order as well.
    std::vector<std::pair<int, TouchPhase>> phases;
    bool mouseDown = false, mouseHeld = false, mouseUp = false, escapeDown = false;
    Vec2 mouse;
};

std::vector<Frame> run(ScriptedInput& s) {
    Input in;
    std::vector<Frame> out;
    // pump comes before beginFrame so that a command's events are read in its own frame; the pass
    // where it returns false records nothing.
    while (s.pump(in)) {
        in.beginFrame();
        Frame f;
        f.touches = in.touchCount();
        for (auto& t : in.touches()) f.phases.push_back({t.fingerId, t.phase});
        f.mouseDown = in.mouseButtonDown(0);
        f.mouseHeld = in.mouseButton(0);
        f.mouseUp = in.mouseButtonUp(0);
        f.escapeDown = in.backKeyDown();
        f.mouse = in.mousePosition();
        out.push_back(f);
        in.endFrame();
    }
    return out;
}

TEST(ScriptedInput, MouseSwipeGivesDownHeldMovesUpEdgesOnce) {
    ScriptedInput s;
    // Four moves over 100 units are 25 each: x is 125 in frame 1 and 200 in frame 4, and the
    // release stays at 200.
    s.swipe({100, 100}, {200, 100}, 4);
    auto f = run(s);
    ASSERT_EQ(f.size(), 6u); // press, four moves, release
    EXPECT_TRUE(f[0].mouseDown);
    EXPECT_TRUE(f[0].mouseHeld);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(f[i].mouseDown) << i;
        EXPECT_TRUE(f[i].mouseHeld) << i;
        EXPECT_FLOAT_EQ(f[i].mouse.x, 100.f + 25.f * i) << i;
    }
    EXPECT_TRUE(f[5].mouseUp);
    EXPECT_FALSE(f[5].mouseHeld);
    EXPECT_EQ(f[5].mouse, (Vec2{200, 100}));
}

TEST(ScriptedInput, TwoFingersAtOnceKeepTheirOwnIdsAndPhases) {
    ScriptedInput s;
    s.press({10, 10}, 0).sameTime().press({500, 10}, 3);
    // sameTime() starts the next command on the same frame as the one before it, so both drags
    // share frames 1 and 2 instead of taking four.
    s.dragTo({60, 10}, 2, 0).sameTime().dragTo({500, 90}, 2, 3);
    // Without sameTime() these run one after another: finger 3 ends in frame 3, the wait is frame
    // 4 and finger 0 ends in frame 5.
    s.release(3).wait(1).release(0);
    auto f = run(s);
    ASSERT_EQ(f.size(), 6u);
    using P = std::vector<std::pair<int, TouchPhase>>;
    EXPECT_EQ(f[0].phases, (P{{0, TouchPhase::Began}, {3, TouchPhase::Began}}));
    EXPECT_EQ(f[1].phases, (P{{0, TouchPhase::Moved}, {3, TouchPhase::Moved}}));
    EXPECT_EQ(f[2].phases, (P{{0, TouchPhase::Moved}, {3, TouchPhase::Moved}}));
    EXPECT_EQ(f[3].phases, (P{{0, TouchPhase::Stationary}, {3, TouchPhase::Ended}}));
    // Finger 3 is gone the frame after it ended; finger 0 ends on its own after the wait.
    EXPECT_EQ(f[4].phases, (P{{0, TouchPhase::Stationary}}));
    EXPECT_EQ(f[5].phases, (P{{0, TouchPhase::Ended}}));
}

TEST(ScriptedInput, TouchTapAndBackKey) {
    ScriptedInput s;
    s.tap({40, 50}, 1).keyPress(Key::Escape);
    auto f = run(s);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].phases.at(0).second, TouchPhase::Began);
    EXPECT_EQ(f[1].phases.at(0).second, TouchPhase::Ended);
    // The key press takes its own frame after the tap, by which time the ended touch is gone.
    EXPECT_EQ(f[2].touches, 0);
    EXPECT_TRUE(f[2].escapeDown);
    EXPECT_FALSE(f[3].escapeDown); // the edge is read once
}

TEST(ScriptedInput, ZeroFrameDragIsStretchedToOneAndLogged) {
    Log::setConsoleEnabled(false);
    // Capturing starts before the script is built, so the message is caught whether building or
    // pumping logs it.
    LogCapture cap;
    ScriptedInput s;
    s.press({0, 0}).dragTo({30, 0}, 0).release();
    auto f = run(s);
    // Press, one stretched move and release make three frames, and the single move covers the full
    // 30 units.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1].mouse, (Vec2{30, 0}));
    EXPECT_TRUE(cap.contains("at least one frame"));
}

TEST(InputState, TouchPressedAndReleasedInOneFrameReadsAsEnded) {
    Input in;
    in.pushTouch(7, TouchPhase::Began, {5, 5});
    // Both events arrive before beginFrame, so the frame has one touch for finger 7 with the later
    // phase.
    in.pushTouch(7, TouchPhase::Ended, {6, 5});
    in.beginFrame();
    ASSERT_NE(in.findTouch(7), nullptr);
    EXPECT_EQ(in.findTouch(7)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.findTouch(2), nullptr);
    in.endFrame();
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, GameControllersKeepArrivalOrderAndGiveButtonEdgesOnce) {
    Input in;
    in.pushPadConnected(3, true);
    in.pushPadConnected(8, true);
    in.pushPadConnected(3, true);                    // told twice: still one
    in.pushPadButton(5, PadButton::A, true);         // never plugged in: ignored
    // Read back below as 1, the end of the range, while the broken reading comes back as 0.
    in.pushPadAxis(8, PadAxis::LeftX, 2.5f);         // past the end of the range
    in.pushPadAxis(8, PadAxis::LeftY, std::nanf("")); // a broken reading
    in.pushPadButton(8, PadButton::A, true);
    in.beginFrame();
    ASSERT_EQ(in.padCount(), 2);
    EXPECT_EQ(in.pad(0)->id, 3);
    EXPECT_EQ(in.pad(1)->id, 8);
    EXPECT_EQ(in.pad(2), nullptr);
    EXPECT_FLOAT_EQ(in.pad(1)->axis(PadAxis::LeftX), 1);
    EXPECT_FLOAT_EQ(in.pad(1)->axis(PadAxis::LeftY), 0);
    EXPECT_TRUE(in.pad(1)->buttonDown(PadButton::A));
    EXPECT_TRUE(in.pad(1)->button(PadButton::A));
    in.endFrame();
    // Only pad 3 leaves. Pad 8 keeps its held button while its index drops from 1 to 0, so a
    // caller should remember ids rather than indexes.
    in.pushPadConnected(3, false);
    in.beginFrame();
    ASSERT_EQ(in.padCount(), 1);
    EXPECT_EQ(in.pad(0)->id, 8) << "the second pad moves up when the first goes";
    EXPECT_FALSE(in.pad(0)->buttonDown(PadButton::A));
    EXPECT_TRUE(in.pad(0)->button(PadButton::A));
    in.endFrame();
    in.pushPadButton(8, PadButton::A, false);
    in.beginFrame();
    EXPECT_TRUE(in.pad(0)->buttonUp(PadButton::A));
    EXPECT_FALSE(in.pad(0)->button(PadButton::A));
}

} // namespace
