// The achievement list, the daily missions and the lantern panel as the menu builds them:
// their layout on every screen shape, and claims pressed through their buttons.
#include <gtest/gtest.h>

#include "menus/MainMenuController.h"
#include "menus/MissionScreens.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/Inventory.h"
#include "progression/Missions.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "support/ContentFixture.h"
#include "support/TestSupport.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

// Tests write progress straight into counters and preferences, load the menu over it, and then
// press buttons and read back the wallet, the stored keys and the row texts. Progress outlives a
// reload of the scene, while pointers to screens and rows must be fetched again after one.
class MissionScreensTest : public test::ContentTest {
protected:
    MissionScreensTest() { TutorialProgress::setStep(TutorialStep::Finished); }

    // Something in every state: claimable, grey and done rows, a chest ready to open.
    static void earnSome() {
        // 120 passes both the first goal of 10 and the next of 50, so row 1 has something to claim
        // before and after its first claim.
        Counters::set(Counter::AchievementKills, 120);
        Prefs::setInt(Achievements::doneKey(13), 1);
        // Fixing the kind and variant of the four rows replaces the daily draw, so texts and pay
        // are known in advance. Row 2, for example, gets kind 5 and reads "Land 30 headshots".
        const int kinds[] = {0, 1, 5, 6};
        for (int r = 0; r < 4; ++r) {
            Prefs::setInt(DailyMissions::kindKey(r), kinds[r]);
            Prefs::setInt(DailyMissions::variantKey(r), 0);
        }
        // These four counters bring the drawn missions to their goals, so a test that wants an
        // unfinished row must lower one after calling earnSome.
        Counters::set(Counter::DailyLevelUps, 3);
        Counters::set(Counter::DailyGamesPlayed, 3);
        Counters::set(Counter::DailyHeadShots, 30);
        Counters::set(Counter::DailyShares, 1);
        // Enough lanterns for the first chest but short of the 20 the second one needs, so exactly
        // one claim is open.
        Prefs::setFloat(SeasonalEvent::lanternKey, 15);
    }
    void openMenu() {
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(90);
        ASSERT_NE(MainMenuController::instance(), nullptr);
    }
    // Refuses a hidden object by name first; otherwise the press would land on whatever else is at
    // that spot and the test would fail somewhere less clear.
    void tap(GameObject* go, int settle = 30) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        Canvas* c = go->getComponentInParent<Canvas>();
        Vec2 world = go->transform()->position().xy();
        ScriptedInput s;
        s.tap(c->canvasToScreen(c->transform()->inverseTransformPoint({world, 0}).xy()));
        play(s, settle);
    }
    void tapNamed(const char* name, int settle = 30) { tap(GameObject::findByName(name), settle); }
    void back() {
        ScriptedInput s;
        s.keyPress(Key::Escape);
        play(s, 30);
    }
    // Looks the canvas up on each call, so it stays valid after a reload. An empty string means no
    // layout problem was reported, and comparing against it prints the problems on failure.
    static std::string layout() { return describe(checkLayout(GameObject::findByName("MenuCanvas"))); }
};

TEST_F(MissionScreensTest, ThePanelsHoldTheirLayoutOnWideNarrowAndSquarishScreens) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    earnSome();
    // Must follow earnSome, which sets 30. With 10 of 30, row 2 is unfinished while the other
    // drawn rows stay claimable.
    Counters::set(Counter::DailyHeadShots, 10); // a row still to do, with its way there
    for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}}) {
        SCOPED_TRACE(a.name);
        Screen::set(a.w, a.h, 160);
        openMenu();
        EXPECT_EQ(layout(), "") << "menu with its badges";
        tapNamed("BtnAchievement");
        ASSERT_TRUE(AchievementList::instance()->isOpen());
        EXPECT_EQ(layout(), "") << "achievements";
        // Reloading closes the panel before, so the next one is measured alone.
        openMenu();
        tapNamed("BtnNhiemvu");
        ASSERT_TRUE(MissionList::instance()->isOpen());
        EXPECT_EQ(layout(), "") << "daily missions";
        // An unfinished mission shows its go button and no grey face. Row 4 has no match to send
        // the player to, as it counts claims of the other four, so it stays grey until they are
        // made.
        const ProgressRowView& toDo = MissionList::instance()->rows[2];
        EXPECT_TRUE(toDo.go->activeSelf());
        EXPECT_FALSE(toDo.grey->activeSelf()) << "the grey face would cover the way there";
        EXPECT_TRUE(MissionList::instance()->rows[4].grey->activeSelf()) << "the all-clear has nowhere to go";
        openMenu();
        tapNamed("BtnHalloween");
        EXPECT_EQ(layout(), "") << "lantern panel";
        // The treasure's OK button is left unpressed here, and the next screen shape expects the
        // same chest to be claimable again.
        tapNamed("BtnClaim", 130);
        ASSERT_TRUE(SeasonalPanel::instance()->PanelTreasureHalloween->activeSelf());
        EXPECT_EQ(layout(), "") << "treasure";
    }
}

// The steps build on each other: the mission claims feed the fifth row, and the last reloads check
// that stored progress is neither lost nor counted twice. Balances are read just before the claims
// they measure, so earlier pay doesn't mix in.
TEST_F(MissionScreensTest, ClaimsPressedOnTheMenuPayAndMoveTheRowsOn) {
    earnSome();
    openMenu();
    GameObject* trophy = GameObject::findByName("BtnAchievement");
    GameObject* star = GameObject::findByName("BtnNhiemvu");
    EXPECT_TRUE(trophy->find("Noti")->activeSelf()) << "a tier waits";
    EXPECT_TRUE(star->find("Noti")->activeSelf()) << "missions wait";

    // An achievement tier: 120 of 10 enemies, one ruby, then the next tier's 50.
    const int rubies = Wallet::get().rubies();
    tap(trophy);
    AchievementList* achievements = AchievementList::instance();
    // A claim moves the goal and leaves the count alone: "120/10" becomes "120/50", the stored
    // tier goes from 0 to 1, and one ruby is paid.
    EXPECT_EQ(achievements->rows[1].count->text, "120/10");
    tapNamed("BtnClaimAchievement1");
    EXPECT_EQ(Wallet::get().rubies(), rubies + 1);
    EXPECT_EQ(Prefs::getInt(Achievements::tierKey(1), 0), 1);
    EXPECT_EQ(achievements->rows[1].count->text, "120/50");
    EXPECT_EQ(achievements->rows[1].description->text, "Defeat 50 enemies");
    EXPECT_TRUE(achievements->rows[13].done->activeSelf());

    // The four drawn missions, then the fifth they complete.
    openMenu();
    const int coins = Wallet::get().coins();
    tap(GameObject::findByName("BtnNhiemvu"));
    MissionList* missions = MissionList::instance();
    EXPECT_EQ(missions->rows[2].description->text, "Land 30 headshots");
    EXPECT_EQ(missions->rows[4].count->text, "0 / 4");
    // The claims are what fill the fifth row, from "0 / 4" to "4 / 4". Only then is its own claim
    // button there to press, since tap insists on an active object.
    for (const char* claim : {"BtnClaimMission0", "BtnClaimMission1", "BtnClaimMission2", "BtnClaimMission3"})
        tapNamed(claim);
    // Pay in row order, 250 coins in all; the headshot mission in row 2 is the one worth 100.
    EXPECT_EQ(Wallet::get().coins(), coins + 50 + 50 + 100 + 50);
    EXPECT_EQ(missions->rows[4].count->text, "4 / 4");
    const int rubiesBefore = Wallet::get().rubies();
    tapNamed("BtnClaimMission4");
    EXPECT_EQ(Wallet::get().rubies(), rubiesBefore + 2);
    for (const ProgressRowView& row : missions->rows) EXPECT_TRUE(row.done->activeSelf());

    // Showing the list again counts nothing twice.
    openMenu();
    tap(GameObject::findByName("BtnNhiemvu"));
    EXPECT_EQ(Counters::get(Counter::DailyAllClear), 4);
    // The star button may not be found while the list is up, so a missing button passes as well as
    // one with its badge off.
    EXPECT_FALSE(GameObject::findByName("BtnNhiemvu") && GameObject::findByName("BtnNhiemvu")->find("Noti")->activeSelf());

    // The first lantern chest: 450 coins, and the next one waits for 20 lanterns.
    openMenu();
    const int before = Wallet::get().coins();
    tapNamed("BtnHalloween");
    SeasonalPanel* seasonal = SeasonalPanel::instance();
    EXPECT_EQ(seasonal->LabelCurrentSL->text, "15");
    EXPECT_EQ(seasonal->chestState, "in-time");
    // The claim opens the treasure panel after a while, hence the long settle; its OK button is
    // pressed next, and the coins are checked only after that.
    tapNamed("BtnClaim", 130);
    tap(seasonal->PanelTreasureHalloween->find("Panel/BtnOkHalloween"));
    EXPECT_EQ(Wallet::get().coins(), before + 450);
    EXPECT_EQ(SeasonalEvent::nextMilestone(), 1);
    EXPECT_TRUE(seasonal->Mocqua[0].taken->activeSelf());
    // With 15 lanterns against a goal of 20, nothing is left to claim, so the button goes and the
    // chest state falls from "in-time" to "idle".
    EXPECT_FALSE(seasonal->ButtonClaim->activeSelf());
    EXPECT_EQ(seasonal->chestState, "idle");
}

TEST_F(MissionScreensTest, AMissionsGoButtonStartsAMatch) {
    earnSome();
    // Leaves row 2 unfinished, which is what gives it a go button to press.
    Counters::set(Counter::DailyHeadShots, 10);
    openMenu();
    tap(GameObject::findByName("BtnNhiemvu"));
    // The 120 steps cover the change from menu to match; the list must have closed itself along
    // the way.
    tap(MissionList::instance()->rows[2].go.get(), 120);
    EXPECT_TRUE(MatchPhase::current().playing);
    EXPECT_FALSE(MissionList::instance()->isOpen());
}

// The lists stay awake while hidden by scale: their back key must answer only while shown.
TEST_F(MissionScreensTest, TheBackKeyClosesAShownListAndOtherwiseReachesTheMenu) {
    openMenu();
    MainMenuController* m = MainMenuController::instance();
    // The scene isn't reloaded between rounds, so each round also proves that the previous panel
    // closed: its button can't be pressed unless the menu's buttons are back.
    for (const char* button : {"BtnAchievement", "BtnNhiemvu", "BtnHalloween"}) {
        SCOPED_TRACE(button);
        tapNamed(button);
        back();
        step(120); // the interstitial's turn, if one shows
        EXPECT_FALSE(AchievementList::instance()->isOpen());
        EXPECT_FALSE(MissionList::instance()->isOpen());
        EXPECT_FALSE(SeasonalPanel::instance()->gameObject()->activeSelf());
        EXPECT_TRUE(m->PanelBtnMenu->activeSelf());
    }
    // The same key as in the loop, now with nothing open, must fall through to the menu's quit
    // question.
    back();
    EXPECT_TRUE(m->PanelQuit->activeSelf()) << "with no list shown the menu asks before quitting";
}

TEST_F(MissionScreensTest, RowsSpeakTheMenuLanguage) {
    earnSome();
    // Stored before the menu loads, so the rows are written in this language from the start.
    Prefs::setInt("Language", 2);
    openMenu();
    tap(GameObject::findByName("BtnAchievement"));
    const std::string german = AchievementList::instance()->rows[1].description->text;
    // Checks the translation without fixing its wording: the text must differ from the English one
    // and still carry the goal of 10.
    EXPECT_NE(german, "Defeat 10 enemies");
    EXPECT_NE(german.find("10"), std::string::npos) << german;
}

} // namespace
