/*
 * Exercises the advert bridge through the fixture's simulated network, reading results from
 * callback counters, the advert on screen, the bridge's flags and the captured log. A typical test
 * boots, lets time pass so that adverts can load, sets a level, then requests an advert with a
 * lambda that counts calls. Time moves only when a test steps it, so a check placed straight after
 * a request proves that the effect happened inside the call. The table-driven tests relaunch and
 * boot for each case, then set the bridge's fields by hand. Later tests cover level events, the
 * diagnostic read-out and remote values re-read while the game runs.
 */
#include <gmock/gmock.h>

#include "ServicesFixture.h"
#include "services/FrameTimeOverlay.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace game::test {
namespace {

// Follows one interstitial from request to close. While it is up the time scale is 0 and
// resumeFromAds is set; closing must undo both and run the callback exactly once. The early close
// press is there to show that the countdown, and not the press alone, decides when the advert may
// go.
TEST_F(ServicesTest, InterstitialIsAFullScreenAdvertThatHoldsTheGameAndClosesOnce) {
    boot();
    setLevel(5);
    seconds(1);
    ASSERT_TRUE(mediation().IsInterstitialAvailable());
    int closes = 0;
    bridge().ShowInterstitial("nextlevel", [&] { ++closes; }, false);
    tick();
    ASSERT_NE(network().screen(), nullptr);
    EXPECT_EQ(network().shownPlacement(), "nextlevel");
    EXPECT_TRUE(bridge().resumeFromAds);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    network().pressClose(); // no close button before the countdown ends
    tick();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(network().screen()->closeShown());
    seconds(5);
    ASSERT_TRUE(network().screen()->closeShown());
    network().pressClose();
    tick();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(bridge().resumeFromAds);
    EXPECT_EQ(network().screen(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    // The stamp must match the clock now, after the close, and not the moment more than five
    // seconds earlier when the advert appeared. The spacing to the next interstitial is therefore
    // counted from the end of this one.
    EXPECT_FLOAT_EQ(bridge().lastTimeShowAd, static_cast<float>(now()));
}

// Two requests overlap here, each with its own counter, so a callback given to the wrong request
// would show. The second caller is released while the first advert stays up, and the first caller
// is released only by its own close.
TEST_F(ServicesTest, ASecondInterstitialAskedWhileOneIsOnScreenGoesOnWithoutFailing) {
    boot();
    setLevel(5);
    seconds(25); // long past the wait between adverts, as a result screen's Home is
    int first = 0, second = 0;
    bridge().ShowInterstitial("backtohome", [&] { ++first; }, false);
    tick();
    ASSERT_NE(network().screen(), nullptr);
    // The fallback network still holds an interstitial, as in play, so the gate would let a
    // second request through to fail against the first.
    ASSERT_TRUE(bridge().AppOpenAds->IsInterAdsReady());
    // Cleared after the first advert is up, so the failure checks below see only what the second
    // request writes.
    log.clear();
    bridge().ShowInterstitial("backtohome", [&] { ++second; }, false);
    tick();
    EXPECT_EQ(second, 1) << "its screen goes on at once";
    EXPECT_EQ(first, 0);
    EXPECT_NE(network().screen(), nullptr) << "the first advert stays";
    EXPECT_FALSE(log.contains("ad_admob_inter_fail"));
    EXPECT_FALSE(log.contains(LogLevel::Error, "")) << "no failure said for a request that need not be made";
    seconds(5);
    network().pressClose();
    tick();
    EXPECT_EQ(first, 1);
}

TEST_F(ServicesTest, TheBackKeyClosesAnAdvertOnlyOnceItsCountdownHasRun) {
    boot();
    setLevel(5);
    seconds(1);
    int closes = 0;
    bridge().ShowInterstitial("nextlevel", [&] { ++closes; }, false);
    tick();
    ASSERT_NE(network().screen(), nullptr);
    // Press and release fall in separate frames, so the second pressBack() is a new key press and
    // not a key still held down.
    auto pressBack = [&] {
        engine->input().pushKey(Key::Escape, true);
        tick();
        engine->input().pushKey(Key::Escape, false);
        tick();
    };
    pressBack();
    EXPECT_EQ(closes, 0) << "not during the countdown";
    // Escape must not become a request to quit, either when the countdown makes the advert ignore
    // it or when it closes the advert.
    EXPECT_FALSE(engine->input().quitRequested());
    seconds(5);
    pressBack();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(network().screen(), nullptr);
    EXPECT_FALSE(engine->input().quitRequested());
}

// Every gate alone and together. A request that shows nothing closes before the call returns.
TEST_F(ServicesTest, InterstitialGates) {
    // One row sets the inputs of the gates, and shown is the expected verdict. The rows differ
    // from a passing request in as few inputs as possible, so a failing row points to its gate.
    struct Case {
        const char* name;
        float level;
        int levelAllowAds; // remote value
        bool passUsed;     // the first-of-run pass is gone
        double since;      // seconds since the last advert closed
        bool loaded;
        bool testGame;
        bool shown;
    };
    // The spacing limit of 20 s is inclusive: 20 passes and 19.75 does not. With the pass still
    // unused, even 0 s since the last advert is accepted. The level limit is inclusive too: with a
    // remote value of 4, level 3 is refused and level 4 is let through.
    const Case cases[] = {
        {"every gate passes at the spacing boundary", 2, 2, true, 20, true, false, true},
        {"a quarter second too soon", 2, 2, true, 19.75, true, false, false},
        {"first-of-run pass lets the first through", 2, 2, false, 0, true, false, true},
        {"level below the remote threshold", 3, 4, true, 30, true, false, false},
        {"level at the remote threshold", 4, 4, true, 30, true, false, true},
        {"level 1 with the default threshold", 1, 2, true, 30, true, false, false},
        {"nothing loaded on either network", 5, 2, true, 30, false, false, false},
        {"test game never shows", 5, 2, true, 30, true, true, false},
        {"too soon and too low", 1, 2, true, 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch(false);
        // Written before the boot, so the threshold is there for the bridge to read during the two
        // seconds that follow.
        writeRemoteFile("{\"android_LevelAllowADS\": " + std::to_string(c.levelAllowAds) + "}");
        boot();
        seconds(2);
        setLevel(c.level);
        // startShow is true once the first-of-run pass has been spent; only then does the spacing
        // decide. The fields are set after the wait so that nothing during the start can overwrite
        // them.
        bridge().startShow = c.passUsed;
        bridge().testGame = c.testGame;
        // Turns the wanted gap into a closing time: with since at 20, the last advert closed 20 s
        // before now. No frame runs between here and the request, which keeps the boundary rows
        // exact.
        bridge().lastTimeShowAd = static_cast<float>(now() - c.since);
        // Both units have to go. If only the mediation's were removed, the request would pass to
        // the fallback network and still show an advert.
        if (!c.loaded) {
            network().destroy(mediation().InterstitialAdUnitId);
            network().destroy(fallback().id);
        }
        int closes = 0;
        bridge().ShowInterstitial("replay", [&] { ++closes; }, false);
        EXPECT_EQ(closes, c.shown ? 0 : 1);
        EXPECT_EQ(network().showing(), c.shown);
        if (c.shown) {
            watchAdvertToTheEnd();
            EXPECT_EQ(closes, 1);
        }
    }
}

// The pass is spent by asking, not by showing. Level 1 refuses the first request, yet startShow
// becomes true, so the second request, at an allowed level, is held back by the spacing and also
// closes at once.
TEST_F(ServicesTest, TheFirstRequestUsesTheFirstOfRunPassEvenWhenTheLevelBlocksIt) {
    boot();
    seconds(2);
    setLevel(1);
    int closes = 0;
    bridge().ShowInterstitial("playnormal", [&] { ++closes; }, false);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(bridge().startShow);
    setLevel(2); // the level is fine now, but the pass is gone and 20 s have not passed
    bridge().ShowInterstitial("playnormal", [&] { ++closes; }, false);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(network().showing());
}

TEST_F(ServicesTest, MediationWithNothingLoadedHandsTheInterstitialToTheFallbackTier) {
    boot();
    seconds(2);
    setLevel(3);
    // Only the mediation loses its advert. The assertion after it confirms that the fallback is
    // ready, so a failure further down concerns the hand-over and not the setup.
    network().destroy(mediation().InterstitialAdUnitId);
    ASSERT_TRUE(fallback().IsInterAdsReady());
    int closes = 0;
    bridge().ShowInterstitial("shopbacktohome", [&] { ++closes; }, false);
    // Read without a tick in between: the fallback's advert has to be chosen within the call
    // itself.
    EXPECT_EQ(network().shownUnit(), fallback().interTierShow.front());
    watchAdvertToTheEnd();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(log.contains("Showing interstitial ad."));
}

TEST_F(ServicesTest, IdleInterstitialAfterTwentySecondsWithoutATouch) {
    boot();
    seconds(2);
    setLevel(2);
    bridge().isLoadGameSuccess = true;
    // The count is 15 s, a touch, another 15 s, then 6 s. Had the touch not restarted it, the idle
    // time would have passed 20 s before the first check; with the restart it stands at 15 there
    // and at 21 by the second.
    seconds(15);
    engine->input().pushMouseButton(0, true, {100, 100});
    tick();
    engine->input().pushMouseButton(0, false, {100, 100});
    seconds(15);
    EXPECT_FALSE(network().showing()) << "the touch started the count again";
    seconds(6);
    ASSERT_TRUE(network().showing());
    EXPECT_EQ(network().shownPlacement(), "ingame_ads");
    watchAdvertToTheEnd();
    // An idle advert uses up the first-of-run pass just as a requested one does.
    EXPECT_TRUE(bridge().startShow);
}

// Payment is tied to the countdown and not to the close: nothing after 4 s, one payment by 9 s
// with the advert still open. Pressing the advert and closing it afterwards must not pay again.
TEST_F(ServicesTest, RewardedPaysOnceWhenTheCountdownCompletes) {
    boot();
    seconds(2);
    int paid = 0;
    bridge().ShowRewarded("x2coinrecieve", [&] { ++paid; });
    tick();
    ASSERT_TRUE(network().showing());
    seconds(4);
    EXPECT_EQ(paid, 0);
    seconds(5);
    EXPECT_EQ(paid, 1) << "paid while the advert is still up";
    network().pressAdvert();
    network().pressClose();
    tick(2);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(bridge().resumeFromAds);
    EXPECT_TRUE(log.contains("ads_reward_complete"));
}

TEST_F(ServicesTest, RewardedWithNothingLoadedRunsNoCallbackAndAsksForALoad) {
    boot([](LocalAdSettings& s) { s.fillRate = 0; });
    seconds(2);
    int paid = 0, failed = 0;
    bridge().ShowRewarded("spin_reward", [&] { ++paid; }, [&] { ++failed; });
    // Checked before any tick, while the load is still in flight; with a fill rate of 0 it will
    // bring no advert.
    EXPECT_TRUE(network().isLoading(mediation().RewardedAdUnitId));
    // Gives a delayed callback time to arrive. The sum is tested because neither the paying nor
    // the failing callback may run.
    tick(12);
    EXPECT_EQ(paid + failed, 0);
    EXPECT_FALSE(network().showing());
    EXPECT_FALSE(bridge().resumeFromAds);
    EXPECT_TRUE(log.contains("Ad Reward not ready"));
}

TEST_F(ServicesTest, TestGamePaysAtOnceWithoutAnAdvert) {
    boot();
    seconds(2);
    bridge().testGame = true;
    int paid = 0;
    bridge().ShowRewarded("gift_reward", [&] { ++paid; });
    // Tested before the tick, so the reward must be paid inside the call.
    EXPECT_EQ(paid, 1);
    tick();
    EXPECT_FALSE(network().showing());
}

TEST_F(ServicesTest, ReturningFromAnAdvertDoesNotBringTheAppOpenAdvert) {
    boot();
    seconds(2);
    // An app-open advert has to be ready here; otherwise its absence later could simply mean that
    // none was loaded.
    ASSERT_TRUE(fallback().IsAppOpenAdAvailable());
    bridge().ShowRewarded("revival_reward", [] {});
    tick();
    // Leaves and returns to the application, with a tick between so that each change is handled in
    // its own frame.
    Application::postPause(true);
    tick();
    Application::postPause(false);
    tick();
    EXPECT_EQ(network().shownUnit(), mediation().RewardedAdUnitId) << "still the rewarded video, no app-open";
    watchAdvertToTheEnd();
    // The same round trip with no advert open now does bring the app-open advert, which shows that
    // the earlier one was held back by the rewarded video.
    Application::postPause(true);
    tick();
    Application::postPause(false);
    tick(2);
    EXPECT_EQ(network().shownUnit(), fallback().openAdsId);
    EXPECT_EQ(network().shownPlacement(), "backtogame_aoa");
}

// Level 5 is started twice and completed twice. The general events start_level and win_level are
// logged each time, while level_start_005 and level_complete_005 belong to the first time only;
// the second start is logged as level_retry_005.
TEST_F(ServicesTest, LevelReportsStartRetryAndFirstCompletion) {
    boot();
    bridge().LogLevelStartWithParameter(5);
    bridge().LogLevelStartWithParameter(5);
    bridge().LogLevelCompleteWithParameter(5);
    bridge().LogLevelCompleteWithParameter(5);
    EXPECT_EQ(log.count("\"event\":\"start_level\",\"params\":{\"level\":5}"), 2u);
    EXPECT_EQ(log.count("\"event\":\"level_start_005\""), 1u);
    EXPECT_EQ(log.count("\"event\":\"level_retry_005\""), 1u);
    EXPECT_EQ(log.count("\"event\":\"win_level\""), 2u);
    EXPECT_EQ(log.count("\"event\":\"level_complete_005\""), 1u);
    // The suffix is padded with zeros to three digits, and a number that already has three is left
    // as it is.
    EXPECT_EQ(AdBridge::levelSuffix(7), "007");
    EXPECT_EQ(AdBridge::levelSuffix(42), "042");
    EXPECT_EQ(AdBridge::levelSuffix(123), "123");
}

TEST_F(ServicesTest, DiagnosticsTurnOnOnlyForTheRightFingersInTheUpperHalf) {
    struct Case {
        const char* name;
        int upper, lower;
        bool on;
    };
    // The count must match exactly and every finger must be high: six fail as four do, and five
    // with one low fail as well.
    const Case cases[] = {
        {"five in the upper half", 5, 0, true},
        {"four in the upper half", 4, 0, false},
        {"five, one of them low", 4, 1, false},
        {"six in the upper half", 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch(false);
        boot();
        tick(2);
        EXPECT_TRUE(bridge()._isDeviceTest) << "on until the first touch";
        // Runs on through both loops, so each touch has its own id and the low finger is not taken
        // for one of the high ones. Heights count from the bottom: 600 is in the upper half and
        // 100 in the lower.
        int finger = 0;
        for (int i = 0; i < c.upper; ++i) engine->input().pushTouch(finger++, TouchPhase::Began, {100.f + i * 50, 600});
        for (int i = 0; i < c.lower; ++i) engine->input().pushTouch(finger++, TouchPhase::Began, {100.f + i * 50, 100});
        tick(2);
        EXPECT_EQ(bridge()._isDeviceTest, c.on);
        EXPECT_EQ(GameObject::findByName("Frame Time") != nullptr, c.on);
    }
}

TEST_F(ServicesTest, OnADeskTheMouseIsAFingerAndF3ShowsTheFrameTime) {
    // Asks for the component, its enabled state and its label object together, so a read-out that
    // is only half removed does not pass for either state by its flag alone.
    auto overlayOn = [&] {
        auto* o = bridge().getComponent<FrameTimeOverlay>();
        return o && o->enabled() && GameObject::findByName("Frame Time") != nullptr;
    };
    struct Case {
        const char* name;
        int fingers; // the diagnostic finger count
        float y;
        bool on;
    };
    // With five fingers asked, one click is too few at any height and ends the diagnostics. With
    // one finger asked the count is right, so the height decides: 100 fails and 600 passes.
    const Case cases[] = {{"a click ends the start's diagnostics", 5, 600, false},
                          {"a click low, with one finger asked", 1, 100, false},
                          {"a click high, with one finger asked", 1, 600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch(false);
        boot();
        // Has to be set before the click, since the first touch is what settles the diagnostic
        // state.
        bridge().diagnosticFingerCount = c.fingers;
        tick(2);
        ASSERT_TRUE(bridge()._isDeviceTest);
        engine->input().pushMouseButton(0, true, {300, c.y});
        tick();
        engine->input().pushMouseButton(0, false, {300, c.y});
        tick(2);
        EXPECT_EQ(bridge()._isDeviceTest, c.on);
        EXPECT_EQ(overlayOn(), c.on);
    }
    // F3 shows the read-out, a first touch after it leaves it alone, F3 again hides it.
    relaunch(false);
    boot();
    tick(2);
    engine->input().pushKey(Key::F3, true);
    tick();
    engine->input().pushKey(Key::F3, false);
    tick();
    EXPECT_TRUE(bridge()._isDeviceTest);
    EXPECT_TRUE(overlayOn());
    // A single low touch would normally end the diagnostics, as in the table above. After F3 it
    // must not.
    engine->input().pushTouch(0, TouchPhase::Began, {100, 100});
    tick(2);
    EXPECT_TRUE(overlayOn()) << "the key's choice stands";
    engine->input().pushKey(Key::F3, true);
    tick();
    engine->input().pushKey(Key::F3, false);
    tick();
    EXPECT_FALSE(bridge()._isDeviceTest);
    EXPECT_FALSE(overlayOn());
}

TEST_F(ServicesTest, VideoChannelStateThatIsNotANumberKeepsThePanelButTakesTheLink) {
    boot();
    tick(2);
    EXPECT_EQ(bridge().stateYoutube, 1);
    // The remote value is itself JSON held in a string, hence the escaped quotes inside the raw
    // literal.
    writeRemoteFile(R"({"android_youtubeControl": "{\"state\":2,\"timeShow\":30,\"rateShow\":3,\"url\":\"https://video.example.com/a\"}"})");
    seconds(1);
    EXPECT_EQ(bridge().stateYoutube, 2);
    EXPECT_EQ(bridge().timeShowYoutube, 30);
    // A state that is not a number rejects the panel's values as a group: state stays 2 and the
    // rate level stays 3 although 9 was sent. The link is taken all the same.
    writeRemoteFile(R"({"android_youtubeControl": "{\"state\":\"off\",\"timeShow\":99,\"rateShow\":9,\"url\":\"https://video.example.com/b\"}"})");
    seconds(1);
    EXPECT_EQ(bridge().stateYoutube, 2);
    EXPECT_EQ(bridge().levelRateShowYoutube, 3);
    EXPECT_EQ(bridge().youtubeUrl, "https://video.example.com/b");
}

} // namespace
} // namespace game::test
