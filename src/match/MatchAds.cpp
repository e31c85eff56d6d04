/*
 * Passes the match's advert, sharing and analytics requests to the ad bridge, looked up anew on
 * each call because it may not exist. Without a bridge, interstitials and sharing run their
 * continuation at once so that the match flow goes on, and the logging calls do nothing.
 */
#include "match/MatchAds.h"

#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "services/AdBridge.h"

namespace game {

void MatchAds::showInterstitial(const std::string& placement, std::function<void()> onClose) {
    if (AdBridge* b = AdBridge::instance()) {
        // The callback is moved away here, so the return must follow before the fallback could
        // touch it.
        b->ShowInterstitial(placement, std::move(onClose));
        return;
    }
    if (onClose) onClose();
}

void MatchAds::showRewarded(const std::string& placement, std::function<void()> onReward,
                            std::function<void()> onFailed) {
    if (AdBridge* b = AdBridge::instance()) {
        b->ShowRewarded(placement, std::move(onReward), std::move(onFailed));
        return;
    }
    Log::info("No rewarded video for {}: no ad bridge", placement);
}

bool MatchAds::rewardedReady() {
    AdBridge* b = AdBridge::instance();
    // The bridge's testGame flag counts as ready without asking for a loaded video.
    return b && (b->testGame || b->IsRewardReady());
}

// Asks the advert service directly, so the answer does not depend on a bridge.
bool MatchAds::advertShowing() { return Services::get().ads().showing(); }

void MatchAds::share(std::function<void()> onDone) {
    if (AdBridge* b = AdBridge::instance()) {
        b->ShareGame(std::move(onDone));
        return;
    }
    if (onDone) onDone();
}

void MatchAds::logLevelStart(int level) {
    if (AdBridge* b = AdBridge::instance()) b->LogLevelStartWithParameter(level);
}

void MatchAds::markGameLoaded() {
    if (AdBridge* b = AdBridge::instance()) b->isLoadGameSuccess = true;
}

void MatchAds::logLevelComplete(int level) {
    if (AdBridge* b = AdBridge::instance()) b->LogLevelCompleteWithParameter(level);
}

void MatchAds::reloadNative() {
    if (AdBridge* b = AdBridge::instance()) {
        b->HideNative();
        b->LoadNative("0");
    }
}

} // namespace game
