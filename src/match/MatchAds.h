#pragma once
#include <functional>
#include <string>

namespace game {

// Where the match asks for adverts, sharing and level analytics: the ad bridge when one runs
// (the boot makes it), and otherwise every continuation at once, as the bridge does when it
// has no advert; a rewarded video then pays nothing.
class MatchAds {
public:
    static void showInterstitial(const std::string& placement, std::function<void()> onClose);
    static void showRewarded(const std::string& placement, std::function<void()> onReward,
                             std::function<void()> onFailed = {});
    // A rewarded video is loaded and would show now.
    static bool rewardedReady();
    // A full-screen advert is on screen.
    static bool advertShowing();
    static void share(std::function<void()> onDone);
    static void logLevelStart(int level);
    // The playing scene is up: the idle in-match advert may start counting.
    static void markGameLoaded();
    static void logLevelComplete(int level);
    // The native advert of the end screens is hidden and reloaded when the scene reloads.
    static void reloadNative();
};

} // namespace game
