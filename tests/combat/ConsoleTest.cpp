// The aiming console in the practice range: guide snapping, freezing, mirroring, the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/BowGuideController.h"
#include "combat/DragConsoleController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureHolder.h"
#include "content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestSupport.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "support/ContentFixture.h"

using namespace game;

namespace {

// Plays scripted drags on the real console in the loaded Practice scene and reads what it
// announces. A test calls open once, which loads the scene and subscribes to the two events; each
// drag then adds to shots and guideResults. Those lists keep growing during a test, so a later
// drag is read at the next index or after a clear.
class ConsoleTest : public test::ContentTest {
protected:
    void open(int tutorialStep) {
        // The tutorial step is stored before the scene loads, so that the scene starts up with it
        // already in place.
        TutorialProgress::setStep(TutorialStep(tutorialStep));
        ASSERT_TRUE(engine->scenes().loadSceneNow("Practice"));
        step(30);
        console = GameObject::findObjectOfType<DragConsoleController>();
        ASSERT_NE(console, nullptr);
        console->onShoot.add([this](float force, float angle, Vec3) { shots.push_back({force, angle}); });
        console->onPerfectGuideShot.add([this](bool perfect) { guideResults.push_back(perfect); });
    }
    // d is the drag vector in canvas units, from the finger back to the press point.
    void drag(Vec2 d) {
        // The finger ends at press - d, so aiming works like a bowstring: for d = {200, 0} it
        // moves left to {100, 420} and the shot goes right.
        Vec2 press{300, 420};
        ScriptedInput s;
        s.press(press).dragTo(press - d, 12).release();
        play(s);
    }
    DragConsoleController* console = nullptr;
    std::vector<std::pair<float, float>> shots;
    std::vector<bool> guideResults;
};

TEST_F(ConsoleTest, ReleaseForcesFollowTheDragLength) {
    open(10);
    // Lengths 50 to 300 map linearly onto forces 200 to 600, so 175, the midpoint, gives 400, and
    // longer drags stay at 600. A drag shorter than 50 still sends the event, with force -1, so
    // listeners must check for it.
    struct Case {
        float length, force;
    } cases[] = {{49, -1}, {50, 200}, {175, 400}, {300, 600}, {420, 600}};
    for (auto c : cases) {
        shots.clear();
        drag({c.length, 0});
        ASSERT_EQ(shots.size(), 1u) << c.length;
        EXPECT_NEAR(shots[0].first, c.force, 0.5f) << c.length;
        EXPECT_NEAR(shots[0].second, 0, 0.05f) << c.length; // straight right
        step(60);
    }
}

TEST_F(ConsoleTest, NearTheGuideVectorSnapsToItAndCountsAsPerfect) {
    open(2);
    // This drag is about 5 units longer than the guide vector and 1.4 degrees flatter, which is
    // close enough. The later {150, 80} is 33 units shorter and points at 28 degrees instead of
    // 10.5.
    drag({206, 33});
    EXPECT_EQ(console->guideVector, (Vec2{200, 37}));
    ASSERT_EQ(guideResults.size(), 1u);
    EXPECT_TRUE(guideResults[0]);
    step(60);
    drag({150, 80}); // outside the tolerances
    ASSERT_EQ(guideResults.size(), 2u);
    EXPECT_FALSE(guideResults[1]);
}

TEST_F(ConsoleTest, AFrozenArcherSendsNoShotButStillAGuideResult) {
    open(10);
    // The two events are independent: a guide result does not mean that an arrow left the bow.
    console->archerCharacter->setFreeze(true);
    drag({200, 40});
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(guideResults.size(), 1u);
}

TEST_F(ConsoleTest, AMirroredArcherMapsDragsThroughTheMirroredLimits) {
    open(10);
    console->stickman->setWatchRight(false);
    // Each limit is taken from 180: 180 + 50.1 = 230.1 and 180 - 49.9 = 130.1. The lower limit is
    // now the larger number, so code using the pair must not assume lo < hi.
    auto [lo, hi] = console->angleLimits();
    EXPECT_FLOAT_EQ(lo, 230.1f);
    EXPECT_FLOAT_EQ(hi, 130.1f);
    drag({-200, 0});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].second, 180, 0.5f);
}

class GuidePreviewTest : public test::EngineTest {};

TEST_F(GuidePreviewTest, AfterTheFirstLevelAThirdOfTheDotsCoverAThirdOfTheDistance) {
    for (float level : {1.f, 2.f}) {
        // A fresh store for each level keeps the first pass from leaking into the second. The
        // guide is rebuilt as well, because preview changes its dotSpacing.
        Prefs::use(PreferenceStore::inMemory());
        PlayerLevel::set(level);
        TutorialProgress::setStep(TutorialStep::Finished);
        GameObject* dot = GameObject::createRect("Dot");
        dot->setActive(false);
        GameObject* g = GameObject::createRect("Guide");
        g->setActive(false);
        auto* guide = g->addComponent<BowGuideController>();
        guide->dotPrefab = dot;
        guide->dotCount = 12;
        guide->previewTime = 1;
        guide->dotSpacing = 5;
        guide->preview({300, 0}, {0, 0}, Color::white());
        // At level 2 the 12 dots become 4 and the spacing 5 becomes 5/3. The last dot sits at t =
        // 0.5, so it lands at x = 150 on level 1 and x = 50 on level 2.
        size_t want = level > 1 ? 4 : 12;
        ASSERT_EQ(guide->_dots.size(), want) << level;
        EXPECT_FLOAT_EQ(guide->dotSpacing, level > 1 ? 5.f / 3.f : 5.f);
        float last = guide->_dots.back()->position().x;
        // v t scaled by Distance / 5, t = previewTime / (n - 1) * i / 2 at the last dot.
        EXPECT_NEAR(last, 300 * 0.5f * guide->dotSpacing / 5, 0.01f) << level;
        destroy(g);
        destroy(dot);
        step();
    }
}

} // namespace
