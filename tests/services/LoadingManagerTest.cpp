// The boot's load sequence against scripted service states.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/services/HostResolver.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ConnectivityWatch.h"
#include "services/Loading.h"
#include "services/LoadingManager.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Settles each lookup before returning it and reports wifi as enabled, so the online flag alone
// decides what the watch finds.
class OnlineResolver : public HostResolver {
public:
    bool online = true;
    std::shared_ptr<HostLookup> resolve(const std::string& host) override {
        auto l = std::make_shared<HostLookup>();
        if (online) l->resolve();
        else l->fail("offline");
        return l;
    }
    int wifiState() override { return WIFI_STATE_ENABLED; }
    std::string systemVersion() override { return "test"; }
};

// The answers the loader gets from its services, plus a record of the placements it offered for
// the boot advert.
struct Services {
    bool online = true, showAdsAOA = true, requestDone = true;
    int countShowAOA = 1;
    std::vector<std::string> shown;
};

class LoadingManagerTest : public test::FreshStoreTest {
protected:
    LoadingManagerTest() {
        auto r = std::make_unique<OnlineResolver>();
        resolver = r.get();
        engine->system<Reachability>().setResolver(std::move(r));
        ConnectivityWatch::setDefaultUrls({"a.test"});
        // Runs on each load of Boot, so every boot gets a new LoadingManager with its own widgets
        // and starts its sequence from the beginning.
        engine->scenes().registerScene("Boot", [] {
            GameObject* go = GameObject::createRect("Boot");
            auto* fill = GameObject::createRect("Fill", go)->addComponent<Image>();
            auto* text = GameObject::createRect("Percent", go)->addComponent<Text>();
            auto* logo = GameObject::createRect("Logo", go)->addComponent<Image>();
            auto* m = go->addComponent<LoadingManager>();
            m->imgProgress = fill;
            m->txtPercent = text;
            m->imgLoading = logo;
        });
        // The marker object exists only in this scene, which is how runToGame() knows that the
        // load has finished.
        engine->scenes().registerScene("Game", [] { GameObject::create("GameMarker"); });
    }

    // Connects the loader to s. Most callbacks hold s by reference, so later changes to it take
    // effect at once and it must outlive the boot that reads it. The online flag is the exception:
    // it is copied to the resolver here. Remote configuration and the app-open adapter are ready
    // by default; a test that needs otherwise replaces those callbacks after this call.
    void wire(Services& s) {
        resolver->online = s.online;
        LoadingManager::services().remoteConfigReady = [] { return true; };
        LoadingManager::services().showAdsAOA = [&s] { return s.showAdsAOA; };
        LoadingManager::services().countShowAOA = [&s] { return s.countShowAOA; };
        LoadingManager::services().appOpenAdapterReady = [] { return true; };
        LoadingManager::services().appOpenRequestDone = [&s] { return s.requestDone; };
        LoadingManager::services().showAppOpenAd = [&s](const std::string& p) { s.shown.push_back(p); };
    }
    // Without a watch the loader cannot get past its wait for one. Pass false when a watch is
    // still alive, as a second would only remove itself.
    void boot(bool withWatch = true) {
        engine->scenes().loadSceneNow("Boot");
        if (withWatch) GameObject::create(ConnectivityWatch::objectName)->addComponent<ConnectivityWatch>();
    }
    // Frames until the playing scene is up, or -1 after the limit.
    int runToGame(int limit, std::vector<float>* shown = nullptr) {
        // Counts from 1 and looks for the marker after each step. Progress is recorded only for
        // frames in which the loader still exists, so the last entry is the value shown just
        // before the scene changed.
        for (int f = 1; f <= limit; ++f) {
            step();
            if (GameObject::findByName("GameMarker")) return f;
            if (shown)
                if (auto* m = GameObject::findObjectOfType<LoadingManager>()) shown->push_back(m->shownProgress());
        }
        return -1;
    }
    OnlineResolver* resolver = nullptr;
    LogCapture log;
};

TEST_F(LoadingManagerTest, ProgressRunsForwardThroughTheThreePhasesToFull) {
    Services s;
    // With the boot advert switched off, only the loading phases shape the progress.
    s.showAdsAOA = false;
    wire(s);
    boot();
    std::vector<float> shown;
    ASSERT_GT(runToGame(1000, &shown), 0);
    // Makes sure there are enough samples for the comparison below to mean something; an almost
    // empty list would pass it without proving anything.
    ASSERT_GT(shown.size(), 200u);
    for (size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(shown.back(), 1.f);
    EXPECT_TRUE(log.contains(LogLevel::Info, "Active!"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "isOnline: true"));
}

TEST_F(LoadingManagerTest, TheWidgetsShowFillAndWholePercent) {
    GameObject* go = GameObject::createRect("L");
    auto* fill = GameObject::createRect("Fill", go)->addComponent<Image>();
    auto* text = GameObject::createRect("Percent", go)->addComponent<Text>();
    auto* m = go->addComponent<LoadingManager>();
    // Disabled so that the loader's own sequence does not write to the widgets while
    // showProgress() is called by hand.
    m->setEnabled(false);
    m->imgProgress = fill;
    m->txtPercent = text;
    // The text is rounded to the nearest whole percent, not cut off: 0.374 gives 37 and 0.376
    // gives 38. The fill keeps the exact value.
    const std::pair<float, const char*> cases[] = {{0.f, "0%"}, {0.374f, "37%"}, {0.376f, "38%"}, {1.f, "100%"}};
    for (auto [p, want] : cases) {
        m->showProgress(p);
        EXPECT_FLOAT_EQ(fill->fillAmount, p);
        EXPECT_EQ(text->text, want);
    }
    m->imgProgress.reset();
    m->txtPercent.reset();
    m->showProgress(0.5f); // absent widgets are skipped
}

TEST_F(LoadingManagerTest, TheBootAdvertIsOfferedByLaunchCountOnlineAndSwitch) {
    struct Case {
        const char* name;
        bool online, showAdsAOA;
        int countShowAOA, amountOpen;
        bool offered;
    };
    // The advert is offered once the launch count has reached the setting, and on every later
    // launch: with 3 set, the second launch gets none, while the third and the tenth do. Being
    // offline or switched off refuses it at any count.
    const Case cases[] = {
        {"first launch, default count 1", true, true, 1, 1, true},
        {"count 3, second launch", true, true, 3, 2, false},
        {"count 3, third launch", true, true, 3, 3, true},
        {"count 3, tenth launch", true, true, 3, 10, true},
        {"offline", false, true, 1, 5, false},
        {"switched off", true, false, 1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Services s;
        s.online = c.online;
        s.showAdsAOA = c.showAdsAOA;
        s.countShowAOA = c.countShowAOA;
        // s is new in each pass, so this must come before the boot to replace callbacks bound to
        // the previous one.
        wire(s);
        // Stored before the boot scene loads, so that the loader finds this launch count when it
        // decides on the advert.
        Prefs::setInt(LoadingManager::amountOpenKey, c.amountOpen);
        boot(!ConnectivityWatch::instance());
        ASSERT_GT(runToGame(1200), 0);
        EXPECT_EQ(s.shown, c.offered ? std::vector<std::string>{"opengame_aoa"} : std::vector<std::string>{});
        // The watch outlives scene loads and would carry its online state into the next case.
        // Removing it makes the next boot check the network again.
        if (auto* w = ConnectivityWatch::instance()) destroyImmediate(w->gameObject());
        step();
    }
}

TEST_F(LoadingManagerTest, OfflineBootSkipsTheAdvertWaitsAndAStuckRequestTimesOut) {
    Services s;
    s.requestDone = false;
    wire(s);
    LoadingManager::services().appOpenAdapterReady = [] { return false; }; // would wait for ever
    s.online = false;
    // Set directly, because wire() has already copied the flag and changing s.online alone would
    // no longer reach the resolver.
    resolver->online = false;
    boot();
    const int offlineFrames = runToGame(1200);
    ASSERT_GT(offlineFrames, 0) << "offline, the adapter is never waited for";
    EXPECT_FALSE(log.contains(LogLevel::Info, "TIME OUT!"));
    ASSERT_TRUE(ConnectivityWatch::instance());
    // Without this the second boot would meet a watch that already knows it is offline, and would
    // skip the very wait it is meant to test.
    destroyImmediate(ConnectivityWatch::instance()->gameObject());

    // Online with a request that never finishes: 600 polls, then the boot goes on.
    resolver->online = true;
    LoadingManager::services().appOpenAdapterReady = [] { return true; };
    boot();
    const int stuckFrames = runToGame(2000);
    ASSERT_GT(stuckFrames, 0);
    EXPECT_TRUE(log.contains(LogLevel::Info, "TIME OUT!"));
    EXPECT_TRUE(s.shown.empty());
    // The offline boot serves as the baseline for the ordinary loading time, so the difference is
    // the wait for the request: 600 polls at one a frame. The margin of 15 frames allows for small
    // differences between the two paths.
    EXPECT_NEAR(stuckFrames - offlineFrames, 600, 15) << "one frame per poll";
}

TEST_F(LoadingManagerTest, TheBootWaitsForTheWatchAndTheRemoteDefaults) {
    Services s;
    s.showAdsAOA = false;
    wire(s);
    bool remoteReady = false;
    // Replaces the callback that wire() installed, and by reference, so the flag can be flipped
    // while the boot is running.
    LoadingManager::services().remoteConfigReady = [&] { return remoteReady; };
    boot(false);
    EXPECT_EQ(runToGame(600), -1) << "no connectivity watch yet";
    GameObject::create(ConnectivityWatch::objectName)->addComponent<ConnectivityWatch>();
    // The same loader is still running; only the watch is new. It gets past the first wait and
    // must then stop at the second, until remoteReady is set.
    EXPECT_EQ(runToGame(300), -1) << "remote defaults not in place";
    remoteReady = true;
    EXPECT_GT(runToGame(300), 0);
}

} // namespace

namespace {

TEST_F(LoadingManagerTest, TheSimpleLoaderCountsToItsStepThenRidesTheRealLoad) {
    // Held by a Ref because the loader is destroyed when its scene is replaced. The loop below
    // takes that as its sign to stop.
    Ref<Loading> loader = GameObject::createRect("Loader")->addComponent<Loading>();
    loader->textProcess = GameObject::createRect("Text", loader->gameObject())->addComponent<Text>();
    loader->imageProcess = GameObject::createRect("Fill", loader->gameObject())->addComponent<Image>();
    int last = -1, frames = 0;
    // The limit of 600 frames, ten seconds, turns a loader that never finishes into a failed check
    // instead of an endless loop.
    while (frames < 600) {
        step();
        ++frames;
        if (!loader) break; // the loaded scene replaced the loader's
        const std::string t = loader->textProcess->text;
        // Skips frames in which the text is not a percentage yet. Past this point std::stoi reads
        // the leading digits and stops at the percent sign.
        if (t.empty() || t.back() != '%') continue;
        const int shown = std::stoi(t);
        ASSERT_GE(shown, last) << "frame " << frames;
        ASSERT_LE(shown, 100);
        // Bar and text must agree on the same whole percent: a text of "42%" goes with a fill of
        // 0.42.
        EXPECT_NEAR(loader->imageProcess->fillAmount, shown / 100.f, 1e-4f);
        last = shown;
    }
    EXPECT_NE(GameObject::findByName("GameMarker"), nullptr);
    EXPECT_GE(last, 59) << "the fake count reaches its step of 60 to 79";
    // 0.3 s, 3.2 - 0.04 s, s steps of 0.03 s (two frames each) and 0.5 s: 3.4 to 3.7 s.
    EXPECT_NEAR(frames / 60.0, 3.55, 0.3);
}

} // namespace
