// Scene switching: the hand-chosen playing scene, reloads that keep the persistent services,
// and the loading overlay that is dismissed once per run.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ConnectivityWatch.h"
#include "services/LoadingOverlay.h"
#include "services/LegacyHooks.h"
#include "services/SceneSwitcher.h"
#include "services/DelayedActivation.h"
#include "support/TestSupport.h"
#include "progression/HandSetting.h"

using namespace game;

namespace {

class SceneSwitcherTest : public test::FreshStoreTest {
protected:
    // Registering a scene stores only its builder. The playing scenes share one, so the two hands
    // differ here by scene name alone, and loading either one again builds a new Arena and a new
    // overlay.
    SceneSwitcherTest() {
        auto& s = engine->scenes();
        s.registerScene("Boot", [] {});
        // Every playing scene brings a loading overlay; the one kept from the first load wins.
        auto playing = [] {
            GameObject::create("Arena");
            GameObject* overlay = GameObject::create("Overlay");
            // The overlay is switched off while it is put together, so PanelLoading is already
            // assigned when the component first wakes. Adding the component to an active object
            // would wake it with no panel.
            overlay->setActive(false);
            overlay->addComponent<LoadingOverlay>()->PanelLoading =
                GameObject::create("PanelLoading", overlay);
            overlay->setActive(true);
        };
        s.registerScene("PlayingScene", playing);
        s.registerScene("PlayingSceneRight", playing);
        s.registerScene("StartScene", [] {});
        s.registerScene("TwoPlayer", [] {});
    }
    std::string active() { return engine->scenes().activeScene().name; }
};

TEST_F(SceneSwitcherTest, SwitchesGoToTheirScenesAndThePlayingSceneFollowsTheHandAtTheCall) {
    struct Case {
        const char* name;
        void (*go)();
        bool leftHand;
        const char* want;
    };
    const Case cases[] = {
        {"left hand", [] { SceneSwitcher::playingScene(); }, true, "PlayingScene"},
        {"right hand", [] { SceneSwitcher::playingScene(); }, false, "PlayingSceneRight"},
        {"start scene", [] { SceneSwitcher::startMenu(); }, true, "StartScene"},
        {"duel", [] { SceneSwitcher::twoPlayer(); }, false, "TwoPlayer"},
    };
    // Each case makes its switch twice from Boot: first with the hand changed between the call and
    // the frame that loads, then with the hand set beforehand. For "left hand" the first pass
    // calls with the right hand set, so it must not end in PlayingScene even though the left hand
    // is set by the time of the load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->scenes().loadSceneNow("Boot");
        HandSetting::setLeftHand(!c.leftHand);
        c.go();
        HandSetting::setLeftHand(c.leftHand); // changed after the call, before the load happens
        step();
        // rfind with position 0 is a prefix test. The start scene and the duel do not depend on
        // the hand, so the first pass has nothing to check for them.
        if (std::string(c.want).rfind("Playing", 0) == 0) {
            EXPECT_NE(active(), c.want) << "the hand at the moment of the call decides";
        }
        // Back to Boot, so the second check cannot pass on a scene left over from the first.
        engine->scenes().loadSceneNow("Boot");
        HandSetting::setLeftHand(c.leftHand);
        c.go();
        step();
        EXPECT_EQ(active(), c.want);
    }
}

TEST_F(SceneSwitcherTest, ResetKeepsThePersistentServicesAndTheDismissedOverlay) {
    engine->scenes().loadSceneNow("PlayingSceneRight");
    GameObject::create(ConnectivityWatch::objectName)->addComponent<ConnectivityWatch>();
    step(2);
    LoadingOverlay* overlay = LoadingOverlay::instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->dismissed);
    step(65); // one second: the overlay taps to play by itself
    EXPECT_TRUE(overlay->dismissed);
    EXPECT_FALSE(overlay->PanelLoading->activeSelf());
    auto* watch = ConnectivityWatch::instance();
    // A Ref turns false once its object is destroyed, which is how the test sees the old Arena go.
    // A plain pointer would be left dangling.
    Ref<GameObject> arena = GameObject::findByName("Arena");

    SceneSwitcher::resetCurrentScene();
    // The reset takes effect in the frames after the call, so nothing about the new scene can be
    // checked before this.
    step(2);
    EXPECT_EQ(active(), "PlayingSceneRight");
    EXPECT_EQ(LoadingOverlay::instance(), overlay) << "the reload's copy went, the first stays";
    EXPECT_TRUE(overlay->dismissed);
    EXPECT_FALSE(overlay->PanelLoading->activeSelf()) << "the overlay does not come back";
    EXPECT_EQ(ConnectivityWatch::instance(), watch);
    EXPECT_FALSE(arena) << "the scene's own objects were rebuilt";
    EXPECT_NE(GameObject::findByName("Arena"), nullptr);
}

TEST_F(SceneSwitcherTest, DelayedActivationRunsOnRealTime) {
    engine->scenes().loadSceneNow("Boot");
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    a->setActive(false);
    b->setActive(false);
    auto* w = GameObject::create("W")->addComponent<DelayedActivation>();
    w->groups = {{0.5f, {a}}, {1.0f, {b}}};
    Time::setTimeScale(0); // paused game: the delays still run
    // 33 frames are 0.55 s, past the 0.5 s group and short of the 1 s one. The 30 frames further
    // down bring the total to 63, or 1.05 s.
    step(33);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    step(30);
    EXPECT_TRUE(b->activeSelf());
    Time::setTimeScale(1);
}

TEST_F(SceneSwitcherTest, GlobalFunctionBannerHeightByScreenHeightInDensityUnits) {
    struct Case {
        int height;
        float dpi, want;
    };
    // h = height / dpi * 160: 32 up to 400, 50 up to 720, else 90, times dpi / 160.
    const Case cases[] = {{400, 160, 32}, {401, 160, 50}, {720, 160, 50}, {721, 160, 90}, {1440, 320, 100}, {2000, 320, 180}};
    // 1440 pixels at 320 dpi are 720 units, still in the 50 band, and 50 * 2 gives 100 pixels.
    // 2000 pixels are 1000 units, so 90 * 2 gives 180. The pairs 400/401 and 720/721 pin the edges
    // as inclusive.
    for (const Case& c : cases) {
        Screen::set(1280, c.height, c.dpi);
        EXPECT_FLOAT_EQ(LegacyHooks::GetBannerAdsPixelHeight(), c.want) << c.height << " at " << c.dpi;
    }
    bool ran = false;
    // The first callback has to run inside the call itself, as no frame is stepped before ran is
    // checked. The second one fails the test if it is called.
    LegacyHooks::saveMeRequest([&] { ran = true; }, [] { FAIL(); });
    EXPECT_TRUE(ran);
}

} // namespace
