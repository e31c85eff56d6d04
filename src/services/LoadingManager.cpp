/*
 * Runs the loading screen: a pulsing logo, a progress bar and the hidden load of the next scene.
 * After a second, boot() hands over to LoadAsyncGame, which fills the bar in three stretches,
 * waits for connectivity and remote settings, may ask for an app-open ad, and lets the scene
 * activate last. What it needs from other services comes through replaceable functions kept per
 * engine, while the connectivity watch is read directly.
 */
#include "services/LoadingManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdBridge.h"
#include "services/AppOpenAdController.h"
#include "services/ConnectivityWatch.h"
#include "services/RemoteConfig.h"

namespace game {

BootServices LoadingManager::liveServices() {
    BootServices s;
    // A missing RemoteConfig answers false, so the boot keeps waiting for it to appear.
    s.remoteConfigReady = [] { return RemoteConfig::instance() && RemoteConfig::instance()->isSetDefaultRemoteDone; };
    s.showAdsAOA = [] { return RemoteConfig::instance() && RemoteConfig::instance()->getBool(RemoteKeys::showadsAOA, true); };
    s.countShowAOA = [] {
        return RemoteConfig::instance() ? mathf::truncToInt(RemoteConfig::instance()->getNumber(RemoteKeys::countShowAOA, 1)) : 1;
    };
    s.appOpenAdapterReady = [] { return AdBridge::instance() && AdBridge::instance()->AppOpenAds; };
    auto adapter = []() -> AppOpenAdController* {
        return AdBridge::instance() ? AdBridge::instance()->AppOpenAds.get() : nullptr;
    };
    s.appOpenRequestDone = [adapter] {
        AppOpenAdController* a = adapter();
        return a && a->isDoneRequest();
    };
    s.showAppOpenAd = [adapter](const std::string& placement) {
        if (AppOpenAdController* a = adapter()) a->ShowAppOpenAd(placement);
    };
    s.diagnostics = [] { return AdBridge::instance() && AdBridge::instance()->_isDeviceTest; };
    return s;
}

namespace {
struct BootServicesOfEngine : EngineSystem {
    BootServices services = LoadingManager::liveServices();
};

// The fallback is for an empty function only; a function that returns false is taken at its word.
template <typename T> T ask(const std::function<T()>& fn, T otherwise) { return fn ? fn() : otherwise; }
} // namespace

BootServices& LoadingManager::services() { return Engine::current().system<BootServicesOfEngine>().services; }

void LoadingManager::start() {
    Screen::setNeverSleep(true);
    Screen::setTargetFrameRate(60);
    startPulse();
    load_ = startRoutine(boot());
}

void LoadingManager::onEnable() {
    // On the first enable start() has not run yet and will begin the pulse itself; this covers
    // later enables.
    if (started()) startPulse();
}

void LoadingManager::onDisable() { tweener.kill(); }

void LoadingManager::startPulse() {
    tweener.kill();
    pulse(Ref<LoadingManager>(this), true);
}

// 0.9 and 1.1 by turns, each after a half-second rest, for as long as the object is enabled.
void LoadingManager::pulse(Ref<LoadingManager> self, bool shrink) {
    LoadingManager* m = self.get();
    // Ends the chain of tweens once the object is gone or disabled.
    if (!m || !m->isActiveAndEnabled()) return;
    Image* logo = m->imgLoading.get();
    if (!logo) return;
    m->tweener = Tweens::scale(logo->transform(), shrink ? 0.9f : 1.1f, 1.f)
                     .setEase(EaseType::InOutQuad)
                     .setDelay(0.5f)
                     .setTarget(logo->gameObject(), true)
                     .onComplete([self, shrink] { pulse(self, !shrink); });
}

Routine LoadingManager::boot() {
    co_await WaitForSeconds(1);
    stopRoutine(load_);
    load_ = startRoutine(LoadAsyncGame(sceneToLoad));
}

void LoadingManager::LoadScene() {
    stopRoutine(load_);
    load_ = startRoutine(LoadAsyncGame(sceneToLoad));
}

void LoadingManager::showProgress(float p) {
    shown_ = p;
    if (Image* img = imgProgress.get()) img->fillAmount = p;
    if (Text* t = txtPercent.get()) t->text = mathf::formatWhole(p * 100.0) + "%";
}

Routine LoadingManager::LoadAsyncGame(int scene) {
    showProgress(0);
    std::shared_ptr<AsyncOperation> op = Engine::current().scenes().loadSceneAsync(scene);
    if (!op) co_return; // the scene manager logged the bad position
    // Holds the loaded scene back, with progress stopping at 0.9, until the bar is full.
    op->allowSceneActivation = false;

    Random& rnd = Random::global();
    // a ends the first stretch and b the second. Even the highest a, 0.58, gives b a lower bound
    // of 0.61, below 0.68, so the bar never runs backwards.
    const float a = rnd.range(0.08f, 0.58f);
    for (int i = 0; i <= 100; ++i) {
        showProgress(a * static_cast<float>(i) / 100.f);
        co_await WaitForSeconds(0.01f);
    }
    const float b = rnd.range(a + 0.03f, 0.68f);
    do {
        // 1.11111 stretches 0.9 to about 1. With a = 0.3, b = 0.5 and progress 0.45, the bar shows
        // 0.3 + 0.2 * 0.5 = 0.4.
        showProgress(a + (b - a) * std::min(1.f, op->progress * 1.11111f));
        co_await NextFrame{};
    } while (op->progress < 0.9f);

    // These two waits have no time limit: the bar rests at b until the watch exists and the remote
    // settings are ready.
    co_await WaitWhile([] { return !ConnectivityWatch::instance(); });
    co_await WaitWhile([] { return !ask(services().remoteConfigReady, true); });

    const bool online = ConnectivityWatch::instance() && ConnectivityWatch::instance()->isOnline;
    Log::info("isOnline: {}", online);
    const bool showAOA = ask(services().showAdsAOA, false);
    if (ask(services().diagnostics, false)) Log::info("ShowADSAOA: {}", showAOA);
    if (online && showAOA) {
        co_await WaitWhile([] { return !ask(services().appOpenAdapterReady, false); });
        bool done = false;
        // Only the ad request has a limit. The last poll leaves without another pause, and the
        // load goes on without an ad.
        for (int poll = 1; poll <= appOpenPolls; ++poll) {
            if (ask(services().appOpenRequestDone, false)) {
                done = true;
                break;
            }
            if (poll == appOpenPolls) {
                Log::info("TIME OUT!");
                break;
            }
            co_await WaitForSeconds(0.01f);
        }
        // With a threshold of 1, a stored count of 0 shows no ad and a count of 1 does. Nothing
        // below waits for the ad to close.
        if (done && ask(services().countShowAOA, 1) <= Prefs::getInt(amountOpenKey, 0) && services().showAppOpenAd)
            services().showAppOpenAd(appOpenPlacement);
    }

    for (int j = 0; j <= 100; ++j) {
        showProgress(b + (1 - b) * static_cast<float>(j) / 100.f);
        co_await WaitForSeconds(0.01f);
    }
    Log::info("Active!");
    op->allowSceneActivation = true;
}

} // namespace game
