/*
 * Decides whether the game is online by resolving host names, and raises an event when the verdict
 * changes. Checks are started by the first delayed check, by regained focus and by the recheck
 * timer, and all of them enter through CheckInternet(), which allows one at a time. The check
 * itself is a routine that waits frame by frame for each lookup. An offline verdict sets the timer
 * for another check, while an online one sets none. The app-open adapter reaches the component
 * through the hooks filled in attachToAdapter().
 */
#include "services/ConnectInternetManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/HostResolver.h"
#include "platform/time/Time.h"
#include "services/AppOpenAdController.h"
#include "services/BridgeController.h"

namespace game {

namespace {
struct DefaultProbeUrls : EngineSystem {
    std::vector<std::string> urls;
};
} // namespace

void ConnectInternetManager::attachToAdapter() {
    ConnectivityWatchHooks& hooks = AppOpenAdController::connectivity();
    hooks.build = [](GameObject* go) { go->addComponent<ConnectInternetManager>(); };
    // With no live instance the answer is offline.
    hooks.isOnline = [] {
        ConnectInternetManager* w = instance();
        return w && w->isOnline;
    };
    hooks.onConnectionAvailable = [](std::function<void()> onConnected) {
        // Without an instance the callback is dropped, not kept for later.
        if (ConnectInternetManager* w = instance()) w->onConnectInternet.add(std::move(onConnected));
    };
}

void ConnectInternetManager::setDefaultUrls(std::vector<std::string> addresses) {
    Engine::current().system<DefaultProbeUrls>().urls = std::move(addresses);
}
const std::vector<std::string>& ConnectInternetManager::defaultUrls() { return Engine::current().system<DefaultProbeUrls>().urls; }

void ConnectInternetManager::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(this);
        return;
    }
    dontDestroyOnLoad(gameObject());
    startRoutine(firstCheck());
}

void ConnectInternetManager::onDestroy() {
    Engine::current().instances().release(this);
}

Routine ConnectInternetManager::firstCheck() {
    co_await WaitForSecondsRealtime(firstCheckDelay);
    // Regained focus may have started a check during the delay; isFirst is then already true and
    // this one is not needed.
    if (!isFirst) CheckInternet();
}

void ConnectInternetManager::onApplicationFocus(bool focused) {
    if (!focused) return;
    if (Engine::current().scenes().activeScene().buildIndex == 0) return; // the boot checks for itself
    BridgeController* bridge = BridgeController::instance();
    if (diagnostics || (bridge && bridge->_isDeviceTest)) Log::info("OnApplicationFocus: {} isFirst: {}", focused, isFirst);
    CheckInternet();
}

void ConnectInternetManager::CheckInternet() {
    if (checking()) return;
    checkRoutine_ = startRoutine(check());
}

Routine ConnectInternetManager::check() {
    isFirst = true;
    // Drops a waiting recheck, so a check started by focus does not leave an old timer running
    // beside it.
    cancelInvoke();
    HostResolver& resolver = Reachability::get().resolver();
    int wifiStatus = HostResolver::WIFI_STATE_DISABLED;
    try {
        Log::info("API Level: {}", resolver.systemVersion());
        wifiStatus = resolver.wifiState();
    } catch (const std::exception& e) {
        Log::info("Android request exception: {}", e.what());
        wifiStatus = HostResolver::WIFI_STATE_DISABLED;
    }

    // A copy, because the routine pauses between frames and the loop needs a list that stays the
    // same and non-empty throughout.
    std::vector<std::string> addresses = urls;
    if (addresses.empty())
        if (BridgeController* bridge = BridgeController::instance()) addresses = bridge->urls;
    if (addresses.empty()) addresses = defaultUrls();
    bool isConnecting = false;
    if (addresses.empty()) {
        Log::warning("No probe addresses: counting as offline");
    } else {
        const double began = Time::realtimeSinceStartup();
        auto overTime = [&] { return Time::realtimeSinceStartup() - began > probeTimeLimit; };
        int failures = 0;
        for (size_t attempt = 0;; ++attempt) {
            const std::string host = hostOfAddress(addresses[attempt % addresses.size()]);
            std::shared_ptr<HostLookup> lookup = resolver.resolve(host);
            while (!lookup->done() && !overTime()) co_await NextFrame{};
            // Tested before the time limit, so a lookup that succeeds just as time runs out still
            // counts.
            if (lookup->state() == HostLookup::State::Resolved) {
                isConnecting = true;
                break;
            }
            if (lookup->done()) Log::info("{}", lookup->error());
            // Only a finished lookup counts as a failure; one cut off by the clock ends the loop
            // below instead.
            if (lookup->done() && ++failures >= maxFailures) break;
            if (overTime()) {
                Log::info("Time Out!");
                break;
            }
        }
    }
    Log::info("wifiStatus: {}   isConnecting: {}", wifiStatus, isConnecting);

    // Only the DISABLING state overrules a resolved host. DISABLED does not, so a failed query of
    // the Wi-Fi state, which leaves that value, cannot by itself make the game offline.
    if (wifiStatus != HostResolver::WIFI_STATE_DISABLING && isConnecting) {
        if (!isOnline) {
            // Set before the event, so listeners that read the flag see the new state.
            isOnline = true;
            Log::info("onConnectInternet.Invoke !");
            if (!onConnectInternet.empty()) onConnectInternet.raise();
        }
        co_return;
    }
    if (isOnline) {
        isOnline = false;
        onDisconnectInternet.raise();
    }
    // Clears a recheck of the same name first, so that no more than one is waiting.
    cancelInvoke("CheckInternet");
    invoke("CheckInternet", recheckDelay, [this] { CheckInternet(); });
}

} // namespace game
