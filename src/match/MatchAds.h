#pragma once
#include <functional>
#include <string>

namespace game {

// Where the match asks for adverts and sharing. Until the ad bridge joins the match, nothing
// can be shown, so every continuation runs at once, as the bridge does when it has no advert;
// a rewarded video pays nothing.
class MatchAds {
public:
    static void showInterstitial(const std::string& placement, std::function<void()> onClose);
    static void showRewarded(const std::string& placement, std::function<void()> onReward);
    static void share(std::function<void()> onDone);
    static void logLevelStart(int level);
    static void logLevelComplete(int level);
};

} // namespace game
