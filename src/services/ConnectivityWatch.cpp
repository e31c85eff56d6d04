/*
 * Keeps an online flag up to date by looking up host names in a routine spread over frames, and
 * tells listeners only when the flag flips. Focus, the start-up delay and the offline timer all
 * ask through CheckInternet(), so checks never overlap. A check picks its address list, tries
 * entries until one resolves or a limit is met, then weighs that against the Wi-Fi state. While
 * offline it books its own successor; once online, this code checks again only on focus or an
 * outside call.
 */
#include "services/ConnectivityWatch.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/HostResolver.h"
#include "platform/time/Time.h"
#include "services/AdBridge.h"
#include "services/AppOpenAdController.h"

namespace game {

namespace {
// Stored as an engine system, so the list belongs to the running engine and can be set before any
// watch exists.
struct DefaultProbeUrls : EngineSystem {
    std::vector<std::string> urls;
};
} // namespace

void ConnectivityWatch::attachToAdapter() {
    ConnectivityWatchHooks& hooks = AppOpenAdController::connectivity();
    // Assigning the hooks replaces whatever was set there before, so the last component attached
    // is the one the adapter uses.
    hooks.build = [](GameObject* go) { go->addComponent<ConnectivityWatch>(); };
    hooks.isOnline = [] {
        ConnectivityWatch* w = instance();
        return w && w->isOnline;
    };
    hooks.onConnectionAvailable = [](std::function<void()> onConnected) {
        if (ConnectivityWatch* w = instance()) w->onConnectInternet.add(std::move(onConnected));
    };
}

void ConnectivityWatch::setDefaultUrls(std::vector<std::string> addresses) {
    Engine::current().system<DefaultProbeUrls>().urls = std::move(addresses);
}
const std::vector<std::string>& ConnectivityWatch::defaultUrls() { return Engine::current().system<DefaultProbeUrls>().urls; }

void ConnectivityWatch::awake() {
    // The first watch keeps the claim; a later one destroys itself before it can start a routine.
    if (!Engine::current().instances().claim(this)) {
        destroy(this);
        return;
    }
    dontDestroyOnLoad(gameObject());
    startRoutine(firstCheck());
}

void ConnectivityWatch::onDestroy() {
    Engine::current().instances().release(this);
}

Routine ConnectivityWatch::firstCheck() {
    co_await WaitForSecondsRealtime(firstCheckDelay);
    if (!checkedOnce) CheckInternet();
}

void ConnectivityWatch::onApplicationFocus(bool focused) {
    if (!focused) return;
    // Scene 0 is the boot scene, where regained focus starts nothing.
    if (Engine::current().scenes().activeScene().buildIndex == 0) return; // the boot checks for itself
    AdBridge* bridge = AdBridge::instance();
    if (diagnostics || (bridge && bridge->_isDeviceTest)) Log::info("OnApplicationFocus: {} isFirst: {}", focused, checkedOnce);
    CheckInternet();
}

void ConnectivityWatch::CheckInternet() {
    if (checking()) return;
    checkRoutine_ = startRoutine(check());
}

Routine ConnectivityWatch::check() {
    checkedOnce = true;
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

    // The component's own list wins, then the bridge's, then the registered defaults; lists are
    // not merged. If all are empty the verdict is offline and the recheck is still booked.
    std::vector<std::string> addresses = urls;
    if (addresses.empty())
        if (AdBridge* bridge = AdBridge::instance()) addresses = bridge->urls;
    if (addresses.empty()) addresses = defaultUrls();
    bool isConnecting = false;
    if (addresses.empty()) {
        Log::warning("No probe addresses: counting as offline");
    } else {
        const double began = Time::realtimeSinceStartup();
        auto overTime = [&] { return Time::realtimeSinceStartup() - began > probeTimeLimit; };
        int failures = 0;
        for (size_t attempt = 0;; ++attempt) {
            // With 3 addresses, attempts 0, 1, 2 and 3 use entries 0, 1, 2 and 0, so a short list
            // is gone through repeatedly until a limit stops it.
            const std::string host = hostOfAddress(addresses[attempt % addresses.size()]);
            std::shared_ptr<HostLookup> lookup = resolver.resolve(host);
            while (!lookup->done() && !overTime()) co_await NextFrame{};
            if (lookup->state() == HostLookup::State::Resolved) {
                isConnecting = true;
                break;
            }
            if (lookup->done()) Log::info("{}", lookup->error());
            // With maxFailures at 10 the tenth failed lookup ends the loop, even if the 5 seconds,
            // which all attempts share, are not used up.
            if (lookup->done() && ++failures >= maxFailures) break;
            if (overTime()) {
                Log::info("Time Out!");
                break;
            }
        }
    }
    Log::info("wifiStatus: {}   isConnecting: {}", wifiStatus, isConnecting);

    if (wifiStatus != HostResolver::WIFI_STATE_DISABLING && isConnecting) {
        if (!isOnline) {
            isOnline = true;
            Log::info("onConnectInternet.Invoke !");
            if (!onConnectInternet.empty()) onConnectInternet.raise();
        }
        // Leaves without booking a recheck, and without an event if the game was already online.
        co_return;
    }
    // A game that was offline already, as at start-up, raises no disconnect event but still gets
    // the recheck below.
    if (isOnline) {
        isOnline = false;
        onDisconnectInternet.raise();
    }
    cancelInvoke("CheckInternet");
    invoke("CheckInternet", recheckDelay, [this] { CheckInternet(); });
}

} // namespace game
