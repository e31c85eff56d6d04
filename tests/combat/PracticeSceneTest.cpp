// The practice range played headless with a scripted finger.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/ArrowController.h"
#include "content/AutoPlayer.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Runner.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class PracticeSceneTest : public test::EngineTest {
protected:
    PracticeSceneTest() {
        Screen::set(1280, 720, 160);
        content::install(*engine, RunOptions{});
        EXPECT_TRUE(engine->scenes().loadSceneNow("Practice"));
        step(30); // the bow is chosen 0.2 s after the figure wakes
    }
    std::vector<ArrowController*> liveArrows() {
        std::vector<ArrowController*> out;
        for (auto* a : GameObject::findObjectsOfType<ArrowController>())
            if (!a->gameObject()->isTemplate()) out.push_back(a);
        return out;
    }
};

TEST_F(PracticeSceneTest, ScriptedDragShootsAnArrowThatFliesNoseFirstAndSticksInTheBoard) {
    ASSERT_TRUE(liveArrows().empty());
    // Screen pixels equal canvas units here: press left of the archer and pull back and down.
    ScriptedInput s;
    s.press({300, 420}).dragTo({20, 310}, 20).release();
    play(s);

    std::vector<ArrowController*> arrows;
    float worstMisalign = 0;
    int flightFrames = 0;
    ArrowController* stuck = nullptr;
    for (int f = 0; f < 240 && !stuck; ++f) {
        step();
        arrows = liveArrows();
        for (ArrowController* a : arrows) {
            if (a->status == ArrowController::ArrowStatus::fixedjoint) stuck = a;
            if (a->status != ArrowController::ArrowStatus::simulating) continue;
            Vec2 v = a->rigidBody->velocity();
            if (v.length() < 50 || ++flightFrames < 20) continue; // past the launch swing
            float heading = std::atan2(v.y, v.x) * mathf::Rad2Deg;
            worstMisalign = std::max(worstMisalign, std::fabs(ArrowController::offsetOfAngle(a->transform()->eulerZ(), heading)));
        }
    }
    ASSERT_NE(stuck, nullptr) << "no arrow stuck within four seconds";
    EXPECT_GT(flightFrames, 20);
    EXPECT_LT(worstMisalign, 20.f) << "the arrow should fly nose first";
    ASSERT_NE(stuck->gameObject()->parent(), nullptr);
    EXPECT_EQ(stuck->gameObject()->parent()->name(), "Board");
    EXPECT_FALSE(stuck->rigidBody->simulated());
}

TEST_F(PracticeSceneTest, TheDemoBotPutsArrowsInTheBoard) {
    content::AutoPlayer bot;
    for (int f = 0; f < 600; ++f) {
        step();
        bot.afterFrame(*engine, f);
    }
    int inBoard = 0, shot = 0;
    for (ArrowController* a : liveArrows()) {
        shot += a->status != ArrowController::ArrowStatus::idle;
        GameObject* p = a->gameObject()->parent();
        inBoard += a->status == ArrowController::ArrowStatus::fixedjoint && p && p->name() == "Board";
    }
    EXPECT_GE(shot, 3);
    EXPECT_GE(inBoard, 2); // a human spread: most, not necessarily all
}

TEST_F(PracticeSceneTest, ShortDragCancelsTheShot) {
    ScriptedInput s;
    s.press({300, 420}).dragTo({270, 410}, 5).release();
    play(s);
    step(60);
    EXPECT_TRUE(liveArrows().empty());
}

} // namespace
