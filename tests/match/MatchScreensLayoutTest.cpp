// The match's panels hold their layout open, on wide, narrow and squarish screens.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

using namespace game;

namespace {

// Loads both playing scenes at three screen shapes, turns on the HUD's boss marker and banner,
// then opens the match's panels one after another and expects checkLayout to find nothing to
// describe. One test does it all in nested loops, and the class adds nothing to MatchTest. Each
// pass reloads the scene, so no panel state carries over from the shape before.
class MatchScreensLayoutTest : public test::MatchTest {};

TEST_F(MatchScreensLayoutTest, EveryPanelOfTheMatchFitsOnEveryScreen) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    const char* panels[] = {"PauseMenu", "SaveMeMenu", "GameOverMenu", "VictoryMenu", "BlacklistPanelMenu", "PanelQuaBoss", "PanelQuaingame"};
    for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}})
        for (const char* scene : {"PlayingScene", "PlayingSceneRight"}) {
            // Shape, level and tutorial step are set before the load, so the scene comes up with
            // them.
            Screen::set(a.w, a.h, 160);
            PlayerLevel::set(3);
            TutorialProgress::setStep(TutorialStep::Finished);
            ASSERT_TRUE(engine->scenes().loadSceneNow(scene));
            step(2);
            GameObject* root = GameObject::findByName("HudCanvas");
            ASSERT_NE(root, nullptr);
            MatchHud::instance()->bossMarker->setActive(true);
            MatchHud::instance()->bossBanner->setActive(true);
            for (const char* name : panels) {
                SCOPED_TRACE(std::string(scene) + " " + name + " at " + a.name);
                GameObject* panel = GameObject::findByName(name, true);
                ASSERT_NE(panel, nullptr);
                panel->setActive(true);
                // The chest shows its biggest size, its amount and the take button.
                for (GameObject* g : panel->descendantsBreadthFirst(true))
                    if (g->name() == "Chest2" || g->name() == "BtnTake" || g->name() == "Gift4") g->setActive(true);
                step(1);
                EXPECT_EQ(describe(checkLayout(root)), "");
                // Closed again so the next panel is measured without this one; the boss marker and
                // banner stay up throughout.
                panel->setActive(false);
            }
        }
}

} // namespace
