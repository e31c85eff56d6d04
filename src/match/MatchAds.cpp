#include "match/MatchAds.h"

#include "platform/log/Log.h"

namespace game {

void MatchAds::showInterstitial(const std::string& placement, std::function<void()> onClose) {
    Log::info("No advert for {}", placement);
    if (onClose) onClose();
}

void MatchAds::showRewarded(const std::string& placement, std::function<void()>) {
    Log::info("No rewarded video for {}", placement);
}

void MatchAds::share(std::function<void()> onDone) {
    if (onDone) onDone();
}

void MatchAds::logLevelStart(int level) { Log::info("Level start {}", level); }

} // namespace game

namespace game {
void MatchAds::logLevelComplete(int level) { Log::info("Level complete {}", level); }
} // namespace game
