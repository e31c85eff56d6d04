/*
 * Runs the app-open advert and the fallback interstitial from SDK start, through load and show, to
 * the reload after closing. CoroStart waits for remote configuration, initialises the SDK and
 * reads the tier list; onSdkInitialised then sets up the connectivity watch and starts the loads.
 * The network answers through listeners that hold a Ref to the controller and move the flags which
 * the availability checks read. A failed app-open load is retried from update, while a failed
 * interstitial steps to the next tier. The resumeFromAds flag on AdBridge keeps a return from an
 * advert from opening an app-open advert on top.
 */
#include "services/AppOpenAdController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "services/AdBridge.h"
#include "services/AdRevenueReport.h"
#include "services/RemoteConfig.h"
#include "services/ServiceSettings.h"

namespace game {

namespace {

// Held as an engine system, so the hooks belong to the current engine rather than to the whole
// process.
struct ConnectivityHooks : EngineSystem {
    ConnectivityWatchHooks hooks;
};

// With no bridge instance the event is dropped.
void report(AdsEvent e, const std::string& placement = "", const std::string& error = "") {
    if (AdBridge* b = AdBridge::instance()) b->LogAdsEvent(e, placement, error);
}

// While this flag is on, onApplicationPause shows no app-open advert, so a path that turns it on
// has to reach one that turns it off.
void setResume(bool on) {
    if (AdBridge* b = AdBridge::instance()) b->resumeFromAds = on;
}

// Seconds to wait before a retry, doubling with the attempts and capped at the sixth: 1 attempt
// gives 2, 3 give 8, and 6 or more give 64.
float backoff(int attempts) { return std::pow(2.f, static_cast<float>(std::min(6, attempts))); }

} // namespace

ConnectivityWatchHooks& AppOpenAdController::connectivity() { return Engine::current().system<ConnectivityHooks>().hooks; }

void AppOpenAdController::awake() {
    Engine::current().instances().set(this);
    owner_ = true;
    const ServiceSettings& s = ServiceSettings::get();
    // Values already set on the component win; the service settings fill the empty ones.
    if (openAdsId.empty()) openAdsId = s.appOpenUnitId;
    if (networkName.empty()) networkName = s.fallbackNetwork;
}

void AppOpenAdController::onDestroy() {
    Engine::current().instances().release(this);
}

void AppOpenAdController::start() { startRoutine(CoroStart()); }

Routine AppOpenAdController::CoroStart() {
    // The launch is counted and saved before the first wait, so it counts even if remote
    // configuration never arrives.
    amountOpen = Prefs::getInt(amountOpenKey, 0) + 1;
    Prefs::setInt(amountOpenKey, amountOpen);
    Prefs::save();
    co_await WaitWhile([] { return !RemoteConfig::instance(); });
    // The object existing is not enough, because its defaults are filled in later. This wait also
    // ends if the object goes away, which is why the instance is tested again before the tiers are
    // read.
    co_await WaitWhile([] { return RemoteConfig::instance() && !RemoteConfig::instance()->isSetDefaultRemoteDone; });
    Ref<AppOpenAdController> self(this);
    Services::get().ads().initialise(ServiceSettings::get().sdkKey, [self] {
        if (AppOpenAdController* a = self.get()) a->onSdkInitialised();
    });
    if (RemoteConfig* rc = RemoteConfig::instance()) {
        std::string tiers = rc->getString(RemoteKeys::adsInterTier);
        // An empty string is skipped because the split below would turn it into one empty tier.
        if (!tiers.empty()) {
            size_t from = 0;
            while (true) {
                // For "a,b" the first pass finds the comma at 1, stores "a" and moves to 2; the
                // second finds no comma, stores the rest, "b", and stops. The order of the list is
                // the order in which LoadInterstitial tries the tiers.
                size_t comma = tiers.find(',', from);
                interTierShow.push_back(tiers.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        }
    }
}

void AppOpenAdController::onSdkInitialised() {
    initialized = true;
    GameObject* watch = GameObject::create(watchObjectName);
    // The watch object has to outlive scene changes, since ShowAppOpenAd looks it up by name and
    // refuses to show without it.
    dontDestroyOnLoad(watch);
    if (connectivity().build) connectivity().build(watch);
    Ref<AppOpenAdController> self(this);
    // With a watch, the app-open load starts from its connection event. The event may come more
    // than once: RequestAndLoadAppOpenAd returns early while a usable advert is held.
    if (connectivity().onConnectionAvailable)
        connectivity().onConnectionAvailable([self] {
            if (AppOpenAdController* a = self.get()) a->RequestAndLoadAppOpenAd();
        });
    else
        RequestAndLoadAppOpenAd(); // no watch to wait for: the connection counts as there
    LoadInterstitial();
}

// The hook's verdict counts when one is set. Otherwise online means that the watch object exists,
// which is false until onSdkInitialised has created it.
bool AppOpenAdController::watchOnline() const {
    if (connectivity().isOnline) return connectivity().isOnline();
    return !GameObject::findByName(watchObjectName, true) ? false : true;
}

void AppOpenAdController::onApplicationPause(bool paused) {
    Log::info("App State is {}", paused ? "Background" : "Foreground");
    if (paused) return;
    AdBridge* b = AdBridge::instance();
    // The flag tells a return from an advert apart from a real return to the game.
    if (initialized && !(b && b->resumeFromAds)) ShowAppOpenAd("backtogame_aoa");
}

void AppOpenAdController::update() {
    // Retry a failed app-open load once the device is back online, with a capped back-off.
    if (failedToLoadAOA && watchOnline()) {
        // Cleared at once so that one failure starts one retry instead of one per frame; a new
        // failure sets it again.
        failedToLoadAOA = false;
        // The handle is shared with the display failure path, so an earlier delayed request is
        // replaced and does not run beside this one.
        stopRoutine(pendingRequest_);
        pendingRequest_ = startRoutine(CoroRequestAfter(backoff(currentRetryAppOpenAds)));
    }
}

Routine AppOpenAdController::CoroRequestAfter(float delay) {
    co_await WaitForSecondsRealtime(delay);
    RequestAndLoadAppOpenAd();
}

// ---------------------------------------------------------------- app-open

bool AppOpenAdController::IsAppOpenAdAvailable() const {
    // The advert must be held, not on screen, ready according to the network and not yet expired.
    return appOpenLoaded && !isShowingAppOpenAd && Services::get().ads().isReady(openAdsId) &&
           Time::nowEpoch() < appOpenExpireTime;
}

void AppOpenAdController::DestroyAppOpenAd() {
    // Does nothing when no advert is held, so callers need not check first.
    if (!appOpenLoaded) return;
    Services::get().ads().destroy(openAdsId);
    appOpenLoaded = false;
}

// Marks the request as finished, whether it loaded or failed. Diagnostic notes go through DebugLog
// and so appear just in device test mode.
void AppOpenAdController::markDone(const std::string& note, bool diagnosticOnly) {
    Log::info("Done Request.");
    isDoneRequest_ = true;
    if (diagnosticOnly) DebugLog(note);
    else Log::info("{}", note);
}

void AppOpenAdController::RequestAndLoadAppOpenAd() {
    if (openAdsId.empty()) {
        isDoneRequest_ = true; // no unit: nothing to wait for
        return;
    }
    if (IsAppOpenAdAvailable()) return;
    // Whatever is still held at this point is not usable, for example an advert past its expiry,
    // and is released before its unit is loaded again.
    DestroyAppOpenAd();
    Log::info("Requesting App Open ad");
    // Reset before load, since the listener sets it to true and a reset afterwards could overwrite
    // that answer.
    isDoneRequest_ = false;
    Ref<AppOpenAdController> self(this);
    AdListener l;
    l.loaded = [self] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("App open ad loaded with response : {}", a->networkName);
        a->appOpenLoaded = true;
        // The lifetime runs from the moment of loading, not from the request: loaded at 1000, the
        // advert stops being available at 1000 + 14400 = 15400.
        a->appOpenExpireTime = Time::nowEpoch() + APPOPEN_TIMEOUT;
        a->markDone("App Open ad loaded. Please background the app and return.", false);
        a->failedToLoadAOA = false;
        report(AdsEvent::AoaLoad);
    };
    l.loadFailed = [self](int code, const std::string& msg) {
        AppOpenAdController* a = self.get();
        if (!a) return;
        a->markDone("App Open ad failed to load with error: " + msg, true);
        Log::error("App open ad failed to load an ad with error : {}", msg);
        // update turns this flag into a delayed retry once the device is online, and the count
        // raised next sets the delay.
        a->failedToLoadAOA = true;
        ++a->currentRetryAppOpenAds;
        report(AdsEvent::AoaFail, a->placementAOA, "error_code_" + std::to_string(code));
    };
    l.paid = [](const AdPaid& p) { Log::info("App open ad paid {} {}.", p.micros, p.currency); };
    l.clicked = [] { Log::info("App open ad was clicked."); };
    l.displayed = [self] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("App open ad recorded an impression.");
        Log::info("App open ad full screen content opened.");
        setResume(true);
        report(AdsEvent::AoaShow, a->placementAOA);
    };
    l.hidden = [self] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("App open ad full screen content closed.");
        a->isShowingAppOpenAd = false;
        // A shown advert is spent: the network lets go of it before the next one loads.
        a->DestroyAppOpenAd();
        setResume(false);
        // DestroyAppOpenAd has cleared appOpenLoaded, so this request is not turned away and the
        // next advert starts loading at once.
        a->RequestAndLoadAppOpenAd();
    };
    l.displayFailed = [self](int code, const std::string& msg) {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("App open ad failed to open full screen content with error : {}", msg);
        a->isShowingAppOpenAd = false;
        a->DestroyAppOpenAd();
        setResume(false);
        // A display failure waits a fixed five seconds instead of the back-off, and replaces a
        // request that is already waiting.
        a->stopRoutine(a->pendingRequest_);
        a->pendingRequest_ = a->startRoutine(a->CoroRequestAfter(5));
        report(AdsEvent::AoaFail, a->placementAOA, "error_code_" + std::to_string(code));
    };
    Services::get().ads().load(openAdsId, AdFormat::AppOpen, l);
}

void AppOpenAdController::ShowAppOpenAd(const std::string& placement) {
    RemoteConfig* rc = RemoteConfig::instance();
    // Nothing is shown until the remote defaults are in place, so that the remote switch has been
    // consulted; without a value for it the advert is allowed.
    if (!rc || !rc->isSetDefaultRemoteDone || !rc->getBool(RemoteKeys::showadsAOA, true)) return;
    if (!GameObject::findByName(watchObjectName, true) || !watchOnline()) return;
    if (IsAppOpenAdAvailable()) {
        // Stored before show because the displayed and displayFailed listeners report this
        // placement.
        placementAOA = placement;
        Log::info("Show AOA");
        isShowingAppOpenAd = true;
        Services::get().ads().show(openAdsId, placement);
    } else if (Time::nowEpoch() >= appOpenExpireTime) {
        // Reached when nothing usable is held and the expiry has passed. The initial expiry of
        // -1e300 counts as passed, so a show before the first load asks for one.
        RequestAndLoadAppOpenAd();
    }
}

// ---------------------------------------------------------------- fallback interstitial

bool AppOpenAdController::IsInterAdsReady() const {
    return interstitialLoaded && !id.empty() && Services::get().ads().isReady(id);
}

void AppOpenAdController::LoadInterstitial() {
    // A held advert is released before id can change to another tier, because destroy needs the id
    // it was loaded under.
    if (interstitialLoaded && !id.empty()) {
        Services::get().ads().destroy(id);
        interstitialLoaded = false;
    }
    // Also covers an empty tier list, where index 0 is already out of range.
    if (tierIndex < 0 || tierIndex >= static_cast<int>(interTierShow.size())) return;
    id = interTierShow[static_cast<size_t>(tierIndex)];
    if (id.empty()) return;
    Ref<AppOpenAdController> self(this);
    AdListener l;
    // The listeners keep their own copy of the unit, as id may have changed by the time they
    // answer; loaded writes it back so that id names the unit that is held.
    std::string unit = id;
    l.loaded = [self, unit] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        // A success ends the walk, so the next load starts again from the first tier with the
        // shortest back-off.
        a->retryAttemptInter = 0;
        a->tierIndex = 0;
        Log::info("Interstitial ad loaded with response : {} ({})", a->networkName, unit);
        a->interstitialLoaded = true;
        a->id = unit;
        report(AdsEvent::InterFallbackLoad);
    };
    l.loadFailed = [self, unit](int code, const std::string& msg) {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("Interstitial tier {} ({}) failed to load: {}", a->tierIndex, unit, msg);
        report(AdsEvent::InterFallbackFail, "", "error_code_" + std::to_string(code));
        // Starting from a zero count with three tiers, the first failure loads tier 1 after 2
        // seconds and the second loads tier 2 after 4. The third ends the walk and sets the index
        // back to 0.
        ++a->retryAttemptInter;
        ++a->tierIndex;
        if (a->tierIndex < static_cast<int>(a->interTierShow.size())) {
            a->startRoutine(a->CoroLoadInterAfter(backoff(a->retryAttemptInter)));
        } else {
            // Every tier failed: the next try comes with the next request or close.
            a->tierIndex = 0;
        }
    };
    l.paid = [self](const AdPaid& p) {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("Interstitial ad paid {} {}.", p.micros, p.currency);
        AdRevenueReport::reportFallback(p, a->networkName);
    };
    l.clicked = [self] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("Interstitial ad was clicked.");
        report(AdsEvent::InterFallbackClick, a->placementInter);
    };
    l.displayed = [self] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("Interstitial ad recorded an impression.");
        Log::info("Interstitial ad full screen content opened.");
        report(AdsEvent::InterFallbackShow, a->placementInter);
    };
    l.hidden = [self] {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::info("Interstitial ad full screen content closed.");
        // Cleared before interClose so that its coroutine finds no interstitial ready and loads
        // the next one.
        a->interstitialLoaded = false;
        if (AdBridge* b = AdBridge::instance()) {
            // Both times restart at the close, so the time spent watching does not count towards
            // the next advert. One is real time, the other game time.
            b->lastTimeShowAd = static_cast<float>(Time::realtimeSinceStartup());
            b->lastTimeShowAdIngame = static_cast<float>(Time::time());
        }
        a->interClose();
    };
    l.displayFailed = [self](int code, const std::string& msg) {
        AppOpenAdController* a = self.get();
        if (!a) return;
        Log::error("Interstitial ad failed to open full screen content with error : {}", msg);
        report(AdsEvent::InterFallbackFail, a->placementInter, "error_code_" + msg);
        // Goes through the same close as a shown advert, so the caller's onClose still runs and
        // the game can go on.
        a->interClose();
    };
    Services::get().ads().load(id, AdFormat::Interstitial, l);
}

Routine AppOpenAdController::CoroLoadInterAfter(float delay) {
    co_await WaitForSecondsRealtime(delay);
    LoadInterstitial();
}

// onClose runs when the advert closes, when it fails to display, at once if none is ready, or when
// a later call replaces it.
void AppOpenAdController::ShowInterAds(const std::string& placement, std::function<void()> onClose) {
    // One pending close at a time; an earlier one is answered before it is replaced.
    if (auto earlier = std::exchange(onInterstitialClose, std::move(onClose))) earlier();
    placementInter = placement;
    if (IsInterAdsReady()) {
        Log::info("Showing interstitial ad.");
        // Set before show, so that a pause and resume caused by the advert already find it on;
        // CoroAfterInterClose turns it off.
        setResume(true);
        Services::get().ads().show(id, placement);
    } else {
        Log::error("Interstitial ad is not ready yet.");
        interClose();
    }
}

void AppOpenAdController::interClose() {
    // The field is emptied before the call, so a callback that asks for another interstitial can
    // store a new onClose without losing it, and the old one does not run twice.
    if (auto cb = std::exchange(onInterstitialClose, nullptr)) cb();
    startRoutine(CoroAfterInterClose());
}

Routine AppOpenAdController::CoroAfterInterClose() {
    // The resume flag stays on for one more frame, so a foreground event arriving together with
    // the close does not open an app-open advert.
    co_await NextFrame{};
    if (!IsInterAdsReady()) LoadInterstitial();
    setResume(false);
}

void AppOpenAdController::DebugLog(const std::string& text) const {
    AdBridge* b = AdBridge::instance();
    if (b && b->_isDeviceTest) Log::info("{}", text);
}

void AppOpenAdController::DebugLogError(const std::string& text) const { Log::error("{}", text); }

} // namespace game
