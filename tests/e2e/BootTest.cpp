// The game as the launcher starts it: boot, loading bar, menu, and matches from the menu.
#include <gtest/gtest.h>

#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/MatchHud.h"
#include "match/MatchController.h"
#include "match/Tutorial.h"
#include "menus/MainMenuController.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/render/Canvas.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/LayoutCheck.h"
#include "services/LoadingOverlay.h"
#include "services/MenuLink.h"
#include "services/LoadingManager.h"
#include "services/SceneSwitcher.h"
#include "support/TestSupport.h"
#include "progression/TutorialProgress.h"
#include "progression/HandSetting.h"
#include "support/ContentFixture.h"
#include "util/MatchPhase.h"

using namespace game;

namespace {

// Drives the game from outside: a test looks an object up by name, turns its place into a screen
// point, plays a scripted tap or key there, lets frames pass and then reads what is shown and what
// is stored. Nearly all tests begin with bootToMenu, because the buttons they tap exist only once
// the menu is up.
class BootTest : public test::ContentTest {
protected:
    // The step is set before the test body boots, so the menu is met as a returning player meets
    // it. A test about the first start has to set the step back itself.
    BootTest() { TutorialProgress::setStep(TutorialStep::Finished); }

    // The world position goes into the canvas's own space and from there to screen pixels, so the
    // point follows the current screen size. An unknown name fails the test and gives a default
    // point; a known object must sit under a Canvas, because the canvas is used unchecked.
    Vec2 screenOf(const std::string& name) {
        GameObject* go = GameObject::findByName(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        Canvas* c = go->getComponentInParent<Canvas>();
        Vec2 world = go->transform()->position().xy();
        return c->canvasToScreen(c->transform()->inverseTransformPoint({world, 0}).xy());
    }
    // The target's position is read once, before the script plays, so a panel that slides or pops
    // in must have come to rest by then. The default settle of 30 is half a second at 60 frames a
    // second.
    void tap(const std::string& name, int settle = 30) {
        ScriptedInput s;
        s.tap(screenOf(name));
        play(s, settle);
    }
    void back(int settle = 5) {
        ScriptedInput s;
        s.keyPress(Key::Escape);
        play(s, settle);
    }
    // An object that does not exist counts as not shown, just like one hidden by itself or by a
    // parent. A false result therefore cannot tell a misspelt name from a closed panel.
    bool shown(const char* name) {
        GameObject* go = GameObject::findByName(name, true);
        return go && go->activeInHierarchy();
    }
    // Boots from build position 0 until the menu is up and the overlay has gone.
    int bootToMenu() {
        EXPECT_TRUE(engine->scenes().loadSceneNow(engine->scenes().sceneByIndex(0).name));
        // At most 1200 frames, or 20 seconds at 60 frames a second. The count starts at 1, so a
        // positive result means success and -1 means the time ran out.
        for (int f = 1; f <= 1200; ++f) {
            step();
            LoadingOverlay* o = LoadingOverlay::instance();
            // The menu alone is not enough: the overlay must exist and be dismissed as well,
            // otherwise the loop could end while loading is still on screen.
            if (MainMenuController::instance() && o && o->dismissed) return f;
        }
        return -1;
    }
    // As a member of the fixture it is in place before the test body runs, so lines logged during
    // the boot are captured too.
    LogCapture log;
};

TEST_F(BootTest, BootReachesTheMenuAndItsStartButtonBeginsAMatch) {
    ASSERT_EQ(engine->scenes().sceneByIndex(0).name, "Boot");
    const int frames = bootToMenu();
    ASSERT_GT(frames, 0) << "the menu never came up";
    EXPECT_TRUE(log.contains(LogLevel::Info, "Active!"));
    EXPECT_EQ(engine->scenes().activeScene().buildIndex, 1);
    EXPECT_FALSE(MatchPhase::current().playing);
    EXPECT_TRUE(shown("BtnStartGame"));
    EXPECT_FALSE(shown("PanelLoading"));
    ASSERT_NE(MatchController::instance(), nullptr);

    tap("BtnStartGame");
    EXPECT_TRUE(shown("PanelGameMode"));
    EXPECT_FALSE(shown("PanelBtnMenu"));
    // The first press only opens the choice of mode; the match must not start until a mode is
    // picked.
    EXPECT_FALSE(MatchPhase::current().playing);
    tap("BtnNormalMode", 60);
    EXPECT_TRUE(MatchPhase::current().playing);
    // Mode 0 is the value expected here, so the default is -1: a key that was never written cannot
    // pass for a stored 0.
    EXPECT_EQ(Prefs::getInt("GameMode", -1), 0);
    EXPECT_FALSE(shown("Menu")) << "the menu makes way for the match";
    EXPECT_TRUE(MatchState::current().scoring);
    EXPECT_TRUE(MatchController::instance()->player);
    // Five seconds of frames against a check for four leaves a second of slack for a clock that
    // starts late or counts whole seconds.
    step(60 * 5);
    EXPECT_GE(MatchState::current().clockSeconds, 4) << "the match clock runs";
    EXPECT_FALSE(log.contains(LogLevel::Error, "")) << "no error on the way";
}

TEST_F(BootTest, AReloadWithTheNextRequestStartsTheFollowingMatchByItself) {
    ASSERT_GT(bootToMenu(), 0);
    tap("BtnStartGame");
    tap("BtnNormalMode");
    ASSERT_TRUE(MatchPhase::current().playing);

    // What the next button of the victory screen leaves for the reloaded scene.
    MatchState::current().startNextAtOnce = true;
    SceneSwitcher::resetCurrentScene();
    // Two frames are enough for the reload to happen but too few for the waiting request to be
    // acted on, so both stages can be seen apart.
    step(2);
    EXPECT_FALSE(MatchPhase::current().playing) << "the reloaded menu starts as a menu";
    step(40);
    EXPECT_TRUE(MatchPhase::current().playing) << "and starts the match with no press";
    // The request must be used up by the start it causes. If it stayed set, the plain reload below
    // would begin a match as well.
    EXPECT_FALSE(MatchState::current().startNextAtOnce);
    EXPECT_FALSE(shown("Menu"));
    EXPECT_FALSE(shown("PanelLoading")) << "the overlay does not come back after a reload";

    // Without the request a reload shows the menu again.
    SceneSwitcher::resetCurrentScene();
    // Longer than the 42 frames the automatic start was given above, so a match that began by
    // itself would show up here.
    step(60);
    EXPECT_FALSE(MatchPhase::current().playing);
    EXPECT_TRUE(shown("BtnStartGame"));
}

TEST_F(BootTest, TheBackKeyClosesTheTopPanelThenAsksBeforeQuitting) {
    ASSERT_GT(bootToMenu(), 0);
    tap("BtnSetting");
    ASSERT_TRUE(shown("PanelSetting"));
    back();
    EXPECT_FALSE(shown("PanelSetting"));
    // One press does one thing: it closes the open panel and neither asks about quitting nor
    // quits.
    EXPECT_FALSE(engine->input().quitRequested());
    back();
    EXPECT_TRUE(shown("PanelQuit"));
    EXPECT_FALSE(engine->input().quitRequested());
    back();
    EXPECT_FALSE(shown("PanelQuit")) << "the back key answers no";
    // The press before closed the question, so it has to be opened again before Yes can be tapped.
    back();
    tap("Yes", 2);
    EXPECT_TRUE(engine->input().quitRequested());
}

TEST_F(BootTest, LosingFocusOrTheBackKeyDuringAMatchPausesIt) {
    ASSERT_GT(bootToMenu(), 0);
    // Focus is lost once in the menu and once in the match. The same event must leave time running
    // in the first case and stop it in the second.
    engine->sendApplicationFocus(false);
    step(2);
    EXPECT_EQ(Time::timeScale(), 1.f) << "the menu needs no pause";
    tap("BtnStartGame");
    tap("BtnNormalMode");
    engine->sendApplicationFocus(false);
    step(2);
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // In the match the back key resumes and pauses; it never quits from under the player.
    back();
    // Time scale is 0 when this key press is played, so resuming must not depend on scaled time
    // moving on.
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1.f);
    back();
    EXPECT_TRUE(shown("PauseMenu"));
    EXPECT_FALSE(engine->input().quitRequested());
}

} // namespace

namespace {

TEST_F(BootTest, SettingsSwitchMusicSoundLanguageAndHandAndKeepThemStored) {
    ASSERT_GT(bootToMenu(), 0);
    tap("BtnSetting");
    ASSERT_TRUE(shown("PanelSetting"));

    ASSERT_TRUE(shown("MusicOn"));
    tap("MusicOn", 5);
    EXPECT_TRUE(shown("MusicOff"));
    EXPECT_FALSE(shown("MusicOn"));
    // The two stored switches run in opposite directions: "amthanh" holds 1 when music is off and
    // 0 when it is on, while "sound" holds 0 for off and 1 for on. Both act on the same global
    // volume.
    EXPECT_EQ(Prefs::getInt("amthanh"), 1);
    EXPECT_EQ(AudioSource::globalVolume(), 0.f);
    tap("MusicOff", 5);
    EXPECT_EQ(Prefs::getInt("amthanh"), 0);
    EXPECT_EQ(AudioSource::globalVolume(), 1.f);

    tap("Sound", 5);
    // The default is 1, so a switch that was never stored reads as on and fails this check.
    EXPECT_EQ(Prefs::getInt("sound", 1), 0);
    EXPECT_EQ(AudioSource::globalVolume(), 0.f);
    tap("Sound", 5);
    EXPECT_EQ(Prefs::getInt("sound", 1), 1);

    // Every label the menu documents carry is rewritten at once.
    tap("Language", 5);
    EXPECT_EQ(Prefs::getInt("Language"), 1);
    // Goes by path from the menu canvas, because several buttons have a child named Label. A wrong
    // path returns "(missing)" and shows up as a plain text mismatch.
    auto text = [](const char* path) {
        GameObject* go = GameObject::findByName("MenuCanvas")->find(path);
        return go ? go->getComponent<Text>()->text : std::string("(missing)");
    };
    EXPECT_EQ(text("Menu/PanelSetting/Header/Title"), "PARAMÈTRES");
    EXPECT_EQ(text("Menu/PanelSetting/SoundLabel"), "Son");
    EXPECT_EQ(text("Menu/PanelSetting/LanguageLabel"), "Langue");
    EXPECT_EQ(text("Menu/PanelBtnMenu/BtnShop/Label"), "Boutique");
    EXPECT_EQ(text("Menu/PanelBtnMenu/BtnCharacter/Label"), "Héros");
    EXPECT_TRUE(shown("1")) << "the French flag";

    // The hand: stored at once, the scene comes back in the other variant when settings close.
    const bool left = HandSetting::isLeftHand();
    tap(left ? "HandLeft" : "HandRight", 5);
    EXPECT_EQ(HandSetting::isLeftHand(), !left);
    tap("Close", 3);
    step(3);
    EXPECT_EQ(engine->scenes().activeScene().name, left ? "PlayingSceneRight" : "PlayingScene");
    step(60);
    EXPECT_TRUE(shown("BtnStartGame")) << "the menu is back in the new variant";
}

TEST_F(BootTest, ClosingTheSettingsUntouchedDoesNotReloadAndDataResetAsksFirst) {
    ASSERT_GT(bootToMenu(), 0);
    // Kept only to compare addresses later: a reload would build a new canvas, so finding the same
    // object means the scene was left alone.
    GameObject* menu = GameObject::findByName("MenuCanvas");
    tap("BtnSetting");
    tap("Close", 5);
    step(3);
    EXPECT_EQ(GameObject::findByName("MenuCanvas"), menu) << "no reload";

    // A marker value: it must survive the answer No and be gone after Yes.
    Prefs::setInt("Coin", 500);
    tap("BtnSetting");
    tap("ResetData", 5);
    ASSERT_TRUE(shown("PanelReset"));
    tap("No", 5);
    EXPECT_FALSE(shown("PanelReset"));
    EXPECT_EQ(Prefs::getInt("Coin"), 500) << "keeping changes nothing";
    EXPECT_FALSE(engine->input().quitRequested());
    tap("ResetData", 5);
    tap("Yes", 2);
    EXPECT_FALSE(Prefs::hasKey("Coin"));
    EXPECT_FALSE(Prefs::hasKey("Tutorial"));
    // Confirming the reset also asks the engine to quit, which the answer No above must not do.
    EXPECT_TRUE(engine->input().quitRequested());
}

} // namespace

namespace {

TEST_F(BootTest, EveryMenuPanelHoldsItsLayoutOnWideNarrowAndSquarishScreens) {
    struct Aspect {
        const char* name;
        int w, h;
    };
    for (Aspect a : {Aspect{"16:9", 1280, 720}, Aspect{"19.5:9", 1560, 720}, Aspect{"4:3", 960, 720}}) {
        SCOPED_TRACE(a.name);
        // The size is set before the scene loads, so the menu is built for this screen and not
        // resized afterwards.
        Screen::set(a.w, a.h, 160);
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(90);
        GameObject* root = GameObject::findByName("MenuCanvas");
        ASSERT_NE(root, nullptr);
        // The issues are compared as text, so a failure prints what is wrong and not just how many
        // faults there are.
        EXPECT_EQ(describe(checkLayout(root)), "") << "menu";
        tap("BtnSetting");
        EXPECT_EQ(describe(checkLayout(root)), "") << "settings";
        tap("ResetData");
        EXPECT_EQ(describe(checkLayout(root)), "") << "reset question";
        // The order matters: No ends the reset question and Close leaves the settings, so that the
        // back key finds no open panel and brings up the quit question. A second back clears it,
        // which frees the start button.
        tap("No");
        tap("Close");
        back();
        EXPECT_TRUE(shown("PanelQuit"));
        EXPECT_EQ(describe(checkLayout(root)), "") << "quit question";
        back();
        tap("BtnStartGame");
        EXPECT_EQ(describe(checkLayout(root)), "") << "game mode";
        // These objects are looked up apart from the menu canvas, and one that is not present is
        // skipped without failing.
        for (const char* other : {"InternetChecking", "DontDestroy"}) {
            if (GameObject* o = GameObject::findByName(other)) {
                EXPECT_EQ(describe(checkLayout(o)), "") << other;
            }
        }
    }
}

} // namespace

// No scene builds the tutorial yet; with one in the scene, the overlay's tap on a first start
// opens the tutorial's match through the menu.
TEST_F(BootTest, AFirstStartGoesFromTheLoadingOverlayStraightIntoTheTutorialMatch) {
    ASSERT_GT(bootToMenu(), 0) << "the overlay never went";
    EXPECT_FALSE(MatchPhase::current().playing);
    GameObject::createRect("Tutorial", nullptr)->addComponent<Tutorial>();
    // The fixture marked the tutorial as finished, so the step is put back before the overlay's
    // handler runs.
    TutorialProgress::setStep(TutorialStep::FirstShot);
    // The handler is called directly, with no tap on screen. bootToMenu has already seen the
    // overlay dismissed, so this relies on the overlay object living on after that.
    LoadingOverlay::instance()->BtnTapToPlay();
    // Stops at the first frame in which the match is playing and gives up after two seconds; the
    // check below then reports the failure.
    for (int f = 0; f < 120 && !MatchPhase::current().playing; ++f) step();
    EXPECT_TRUE(MatchPhase::current().playing) << "the tutorial's match began without a press of start";
    ASSERT_NE(MatchController::instance(), nullptr);
    EXPECT_TRUE(MatchController::instance()->player) << "the player's archer stands in the field";
}
