/*
 * Runs the interstitial, rewarded and banner adverts through the network service, with one set of
 * listener callbacks per format. Once the SDK reports itself initialised, each format with a unit
 * id is loaded; after that, a close, a display failure or a failed load of a full-screen advert
 * leads to the next load. The show methods park the caller's callbacks in members, and the
 * listener events take them out again, so one stored callback runs at most once. Callbacks that
 * touch the manager hold a Ref and check it first, because the network may answer after the
 * component is gone.
 */
#include "services/MediationManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "services/AdBridge.h"
#include "services/AdRevenueReport.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionStarter.h"
#include "services/ServiceSettings.h"

namespace game {

namespace {

// Without a bridge the event is dropped, so the callers need no check of their own.
void report(AdsEvent e, const std::string& placement = "", const std::string& error = "") {
    if (AdBridge* b = AdBridge::instance()) b->LogAdsEvent(e, placement, error);
}

// Raised before a full-screen show and lowered when the advert ends or a rewarded one is not
// ready.
void setResume(bool on) {
    if (AdBridge* b = AdBridge::instance()) b->resumeFromAds = on;
}

std::string errorCode(int code) { return "error_code_" + std::to_string(code); }

} // namespace

// The exponent is capped, not the result: attempt 3 gives 8 seconds, and attempts 6 and 9 both
// give 64. Callers count the failure first, so the first retry waits 2 seconds rather than 1.
float MediationManager::retryDelay(int attempts) { return std::pow(2.f, static_cast<float>(std::min(6, attempts))); }

// Values already set on the component win; the settings only fill empty ones. An id that is empty
// in both places switches its format off, since the setup and load methods return early on it.
void MediationManager::awake() {
    const ServiceSettings& s = ServiceSettings::get();
    if (SdkKey.empty()) SdkKey = s.sdkKey;
    if (InterstitialAdUnitId.empty()) InterstitialAdUnitId = s.interstitialUnitId;
    if (RewardedAdUnitId.empty()) RewardedAdUnitId = s.rewardedUnitId;
    if (BannerAdUnitId.empty()) BannerAdUnitId = s.bannerUnitId;
    if (platformName.empty()) platformName = s.mediationPlatform;
}

void MediationManager::start() {
    if (isInitialized) {
        Log::info("Mediation already initialised");
        return;
    }
    Ref<MediationManager> self(this);
    // The answer may come later, so the callback goes through the Ref instead of a bare this.
    Services::get().ads().initialise(SdkKey, [self] {
        if (MediationManager* m = self.get()) m->onSdkInitialised();
    });
}

void MediationManager::onSdkInitialised() {
    Log::info("Mediation SDK initialised");
    isInitialized = true;
    setupInterstitial();
    setupBanner();
    setupRewarded();
    AttributionStarter::InitAttribution();
    if (isDebugger) Log::info("Mediation debugger requested; the local network has none to open");
}

// The id is tested first, so the network is never asked about a unit without a name.
bool MediationManager::IsInterstitialAvailable() const {
    return !InterstitialAdUnitId.empty() && Services::get().ads().isReady(InterstitialAdUnitId);
}

bool MediationManager::IsRewardVideoAvailable() const {
    return !RewardedAdUnitId.empty() && Services::get().ads().isReady(RewardedAdUnitId);
}

// ---------------------------------------------------------------- interstitial

void MediationManager::setupInterstitial() {
    if (InterstitialAdUnitId.empty()) return;
    LoadInterstitial();
}

// Reached from setup, from the retry, after a close and from a show that found nothing ready. Each
// load passes a fresh listener.
void MediationManager::LoadInterstitial() {
    if (InterstitialAdUnitId.empty()) return;
    Services::get().ads().load(InterstitialAdUnitId, AdFormat::Interstitial, interListener());
}

AdListener MediationManager::interListener() {
    Ref<MediationManager> self(this);
    AdListener l;
    l.loaded = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Interstitial loaded");
        // A success ends the run of failures, so the next failure starts again at 2 seconds.
        m->retryAttemptInter = 0;
        report(AdsEvent::InterLoad);
    };
    l.loadFailed = [self](int code, const std::string&) {
        MediationManager* m = self.get();
        if (!m) return;
        report(AdsEvent::InterFail, m->placementInter, errorCode(code));
        // Counted before the delay is worked out: the fourth failure in a row makes this 4 and the
        // wait 16 seconds.
        ++m->retryAttemptInter;
        float delay = retryDelay(m->retryAttemptInter);
        Log::info("Load Inter failed: {}\nRetrying in {}s...", code, delay);
        m->startRoutine(m->CoroRetryInter(delay));
    };
    l.clicked = [self] {
        if (MediationManager* m = self.get()) report(AdsEvent::InterClick, m->placementInter);
    };
    l.displayed = [self] {
        if (MediationManager* m = self.get()) report(AdsEvent::InterShow, m->placementInter);
    };
    l.displayFailed = [self](int code, const std::string&) {
        MediationManager* m = self.get();
        if (!m) return;
        // A failed display takes the same path as a close, so the waiting caller gets its answer
        // and a new advert is loaded.
        m->interClosed();
        report(AdsEvent::InterFail, "", errorCode(code));
    };
    l.hidden = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        if (AdBridge* b = AdBridge::instance()) {
            // Both clocks are stamped before interClosed, so the close callback already sees the
            // new times. A display failure leaves them alone.
            b->lastTimeShowAd = static_cast<float>(Time::realtimeSinceStartup());
            b->lastTimeShowAdIngame = static_cast<float>(Time::time());
        }
        m->interClosed();
    };
    l.paid = [self](const AdPaid& paid) {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Interstitial revenue paid");
        AdRevenueReport::reportMediation(paid, m->platformName);
    };
    return l;
}

Routine MediationManager::CoroRetryInter(float delay) {
    // Real time: a paused game still gets its adverts back.
    co_await WaitForSecondsRealtime(delay);
    LoadInterstitial();
}

// The member is emptied before the callback runs. The callback can therefore ask for another
// interstitial and store a new close callback without losing it or being run twice itself.
void MediationManager::interClosed() {
    if (auto cb = std::exchange(onInterstitialClose, nullptr)) cb();
    startRoutine(CoroAfterInterClose());
}

// The one-frame wait keeps the resume flag up while the close callback and the rest of that frame
// run; the next load starts only afterwards.
Routine MediationManager::CoroAfterInterClose() {
    co_await NextFrame{};
    LoadInterstitial();
    setResume(false);
}

void MediationManager::ShowInterstitial(const std::string& placement, std::function<void()> onClose) {
    AnalyticsManager::send("inter_attempt");
    // The listener events carry no placement, so the last one asked for is kept here for their
    // reports.
    placementInter = placement;
    if (!IsInterstitialAvailable()) {
        // The caller still gets its answer: the close callback runs now.
        LoadInterstitial();
        if (onClose) onClose();
        return;
    }
    Log::info("Show Interstitial");
    // One pending close at a time; an earlier one is answered before it is replaced.
    if (auto earlier = std::exchange(onInterstitialClose, std::move(onClose))) earlier();
    // Raised ahead of the show call, so the flag is already up if the network calls back from
    // inside it.
    setResume(true);
    Services::get().ads().show(InterstitialAdUnitId, placement);
}

// ---------------------------------------------------------------- rewarded

void MediationManager::setupRewarded() {
    if (RewardedAdUnitId.empty()) return;
    LoadRewardedAd();
}

void MediationManager::LoadRewardedAd() {
    if (RewardedAdUnitId.empty()) return;
    Services::get().ads().load(RewardedAdUnitId, AdFormat::Rewarded, rewardListener());
}

// The reward is paid only if the rewarded event arrives while its callback is still stored. Both
// hidden and displayFailed clear the pair, so the order of events decides whether the player is
// paid.
AdListener MediationManager::rewardListener() {
    Ref<MediationManager> self(this);
    AdListener l;
    l.loaded = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Rewarded ad loaded");
        m->retryAttemptReward = 0;
        report(AdsEvent::RewardLoad);
    };
    l.loadFailed = [self](int code, const std::string&) {
        MediationManager* m = self.get();
        if (!m) return;
        // This streak is separate from the interstitial's, so trouble with one format does not
        // slow the other's retries.
        ++m->retryAttemptReward;
        float delay = retryDelay(m->retryAttemptReward);
        Log::info("Load failed: {}\nRetrying in {}s...", code, delay);
        report(AdsEvent::RewardFail, m->placementReward, errorCode(code));
        m->startRoutine(m->CoroRetryReward(delay));
    };
    l.displayFailed = [self](int code, const std::string&) {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Rewarded ad failed to display with error code: {}", code);
        // Loads at once, with no backoff: only failed loads count towards the retry delay.
        m->LoadRewardedAd();
        report(AdsEvent::RewardFail, m->placementReward, errorCode(code));
        m->onRewardedComplete = nullptr;
        m->onRewardedFailed = nullptr;
        setResume(false);
    };
    l.displayed = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Rewarded ad displayed");
        report(AdsEvent::RewardShow, m->placementReward);
    };
    l.clicked = [self] {
        if (MediationManager* m = self.get()) report(AdsEvent::RewardClick, m->placementReward);
    };
    l.hidden = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Ads Reward Hidden");
        // Closed without the reward: the pair is dropped so a late report cannot pay.
        m->onRewardedComplete = nullptr;
        m->onRewardedFailed = nullptr;
        m->LoadRewardedAd();
        setResume(false);
    };
    l.rewarded = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Rewarded ad received reward");
        report(AdsEvent::RewardComplete, m->placementReward);
        // Taking the callback out first means a second rewarded event finds nothing to pay. It
        // runs last, after the failure callback is cleared, so a new ShowRewarded made inside it
        // keeps its own pair.
        if (auto pay = std::exchange(m->onRewardedComplete, nullptr)) {
            m->onRewardedFailed = nullptr;
            pay();
        }
    };
    l.paid = [self](const AdPaid& paid) {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Rewarded ad revenue paid");
        AdRevenueReport::reportMediation(paid, m->platformName);
    };
    return l;
}

// The failure count is left as it is; only a loaded event resets it, so another failure after a 2
// second wait leads to one of 4 seconds.
Routine MediationManager::CoroRetryReward(float delay) {
    co_await WaitForSecondsRealtime(delay);
    LoadRewardedAd();
}

void MediationManager::ShowRewarded(const std::string& placement, std::function<void()> onRewarded,
                                    std::function<void()> onFailed) {
    AnalyticsManager::send("reward_attempt");
    placementReward = placement;
    if (!IsRewardVideoAvailable()) {
        setResume(false);
        Log::info("Ad Reward not ready");
        // Asks right away instead of leaving it to a retry that may still be waiting up to 64
        // seconds.
        LoadRewardedAd();
        return;
    }
    // The callbacks and the flag must be in place before the show call. If the display failed
    // inside that call, its handler would clear them, and setting them afterwards would leave them
    // behind.
    onRewardedComplete = std::move(onRewarded);
    onRewardedFailed = std::move(onFailed);
    setResume(true);
    Services::get().ads().show(RewardedAdUnitId, placement);
}

// ---------------------------------------------------------------- banner

void MediationManager::setupBanner() {
    if (BannerAdUnitId.empty()) return;
    Log::info("Load banner");
    Ref<MediationManager> self(this);
    AdListener l;
    l.loaded = [self] {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Banner ad loaded");
        // Must be set before ShowBanner, which returns early while it is false. If the bridge does
        // not allow a banner yet, the flag stays set for a later call.
        m->bannerLoaded_ = true;
        if (AdBridge* b = AdBridge::instance(); b && b->canShowBanner) m->ShowBanner();
    };
    l.loadFailed = [](int code, const std::string& msg) { Log::info("Banner ad failed to load with error code: {} {}", code, msg); };
    l.paid = [self](const AdPaid& paid) {
        MediationManager* m = self.get();
        if (!m) return;
        Log::info("Banner ad revenue paid");
        AdRevenueReport::reportMediation(paid, m->platformName);
    };
    Services::get().ads().load(BannerAdUnitId, AdFormat::Banner, l);
}

// Showing only changes the bridge's flag; no call goes to the network.
void MediationManager::ShowBanner() {
    if (BannerAdUnitId.empty() || !bannerLoaded_) return;
    if (AdBridge* b = AdBridge::instance()) b->IsBannerShowing = true;
}

// bannerLoaded_ is kept, so the banner can be shown again without another load.
void MediationManager::HideBanner() {
    if (AdBridge* b = AdBridge::instance()) b->IsBannerShowing = false;
}

} // namespace game
