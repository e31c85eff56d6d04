// The menu's boss ladder over the playing scene: the Bosses button opens it, its rows follow the
// level, and the level's boss it shows is the one the spawner brings.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "menus/BossLadderView.h"
#include "platform/core/Screen.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/BossLadder.h"
#include "progression/FigureCatalogue.h"
#include "progression/PlayerLevel.h"

using namespace game;

namespace {

// Opens the boss ladder from the menu at a chosen level and compares its rows with the stored
// progress and the spawner. openLadder() stores the level before loading the scene, because the
// ladder and the level's boss are both built from it, and steps a few frames so that the scene and
// the click take effect. It returns null as soon as the scene, the button or the panel is missing,
// so the tests assert on the view before reading it.
class BossLadderPanelTest : public test::MatchTest {
protected:
    // The menu of a fresh scene at a level, with the ladder opened from its button.
    BossLadderView* openLadder(int level) {
        PlayerLevel::set(float(level));
        TutorialProgress::setStep(TutorialStep::Finished);
        // The scene is loaded afresh on every call, so a view returned by an earlier call must not
        // be used after this.
        if (!engine->scenes().loadSceneNow("PlayingScene")) return nullptr;
        step(2);
        GameObject* b = GameObject::findByName("BtnBlackList");
        if (!b || !b->getComponent<Button>()) return nullptr;
        b->getComponent<Button>()->click();
        step(1);
        GameObject* panel = GameObject::findByName("PanelBossLadder");
        return panel ? panel->getComponent<BossLadderView>() : nullptr;
    }
};

TEST_F(BossLadderPanelTest, TheRowsFollowTheLevelAndItsBossIsTheSpawnersBoss) {
    struct Case {
        int level, firstRow, current;
    };
    // The cases fit four levels to a stage. Level 9 is slot 8, and 8 / 4 + 1 gives stage 3; level
    // 14 is slot 13, which gives stage 4. By then the first row has moved on to stage 2.
    for (Case c : {Case{1, 1, 1}, Case{9, 1, 3}, Case{14, 2, 4}}) {
        SCOPED_TRACE(c.level);
        BossLadderView* view = openLadder(c.level);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->gameObject()->activeInHierarchy());
        // The menu's buttons are hidden while the ladder is open, so the lookup has to include
        // inactive objects.
        EXPECT_FALSE(GameObject::findByName("PanelBtnMenu", true)->activeSelf());
        EXPECT_EQ(view->currentStage, c.current);
        // At level 14 the first row is stage 2, so the stored stage must be at least 6.
        EXPECT_GE(Prefs::getInt(BossLadder::drawnStageKey), c.firstRow + 4) << "every row shown is drawn";
        for (size_t r = 0; r < view->rows.size(); ++r) {
            const BossLadderView::Row& row = view->rows[r];
            EXPECT_EQ(row.stage, c.firstRow + int(r));
            EXPECT_EQ(row.label->text, "Stage " + std::to_string(row.stage));
            EXPECT_EQ(row.cleared->activeSelf(), row.stage < c.current) << "stage " << row.stage;
            for (const BossLadderView::Slot& s : row.slots) {
                SCOPED_TRACE(s.slot);
                // Slots count from zero and levels from one. At level 9 slots 0 to 7 are beaten
                // and slot 8 is the current one; at level 1 none is beaten.
                EXPECT_EQ(s.beaten->activeSelf(), s.slot < c.level - 1);
                EXPECT_EQ(s.current->activeSelf(), s.slot == c.level - 1);
                // Hiding goes by whole stages: bosses later in the current stage already show
                // their names, while those of later stages stay covered, so their names are not
                // compared.
                EXPECT_EQ(s.hidden->activeSelf(), row.stage > c.current);
                if (row.stage <= c.current) {
                    EXPECT_EQ(s.name->text, FigureCatalogue::get(BossLadder::bossOfSlot(s.slot))->name);
                }
            }
        }
        EXPECT_EQ(spawner()->bossId, BossLadder::bossOfSlot(c.level - 1));
    }
}

TEST_F(BossLadderPanelTest, AfterARestartTheLadderShowsTheSameBosses) {
    BossLadderView* view = openLadder(6);
    ASSERT_NE(view, nullptr);
    // The names are copied out as strings because the second openLadder() replaces the scene that
    // the first view belongs to.
    std::vector<std::string> names;
    for (const auto& row : view->rows)
        for (const auto& s : row.slots) names.push_back(s.name->text);
    view = openLadder(6);
    ASSERT_NE(view, nullptr);
    size_t i = 0;
    // Names are matched by position, so both ladders must list the same rows and slots in the same
    // order.
    for (const auto& row : view->rows)
        for (const auto& s : row.slots) EXPECT_EQ(s.name->text, names[i++]) << s.slot;
}

TEST_F(BossLadderPanelTest, TheLadderFitsOnWideNarrowAndSquarishScreensAndClosesToTheMenu) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}, std::pair{960, 720}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // The size is set before the scene loads, so the ladder is laid out for that screen from
        // the start.
        Screen::set(w, h, 160);
        BossLadderView* view = openLadder(14);
        ASSERT_NE(view, nullptr);
        seconds(0.5f); // the panel has popped in
        EXPECT_EQ(describe(checkLayout(GameObject::findByName("MenuCanvas"))), "");
        view->gameObject()->find("Close")->getComponent<Button>()->click();
        step(1);
        // Closing has two effects to check: the panel goes, and the menu's buttons that it had
        // hidden come back.
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_TRUE(GameObject::findByName("PanelBtnMenu", true)->activeSelf());
    }
}

} // namespace
