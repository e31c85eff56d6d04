#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdNetwork.h"

namespace game {

// The adapter over the mediation network: one interstitial and one rewarded video kept loaded
// (with a capped exponential retry), shown on the bridge's request, and every advert event
// reported. Unit identifiers and the SDK key come from the services settings.
class MediationManager : public Component {
    GAME_COMPONENT(MediationManager)
public:
    std::string SdkKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string platformName; // "ad_platform" of the revenue report
    std::function<void()> onInterstitialClose;
    std::function<void()> onRewardedComplete, onRewardedFailed;
    bool isDebugger = false;
    bool isInitialized = false;
    int retryAttemptInter = 0, retryAttemptReward = 0;
    std::string placementInter, placementReward;

    bool IsInterstitialAvailable() const;
    bool IsRewardVideoAvailable() const;
    void ShowInterstitial(const std::string& placement, std::function<void()> onClose);
    void ShowRewarded(const std::string& placement, std::function<void()> onRewarded, std::function<void()> onFailed);
    void ShowBanner();
    void HideBanner();
    int GetHeightBanner() const { return 150; }
    void LoadInterstitial();
    void LoadRewardedAd();
    // 2, 4, 8 ... 64 seconds after the n-th failure in a row.
    static float retryDelay(int attempts);

    void awake() override;
    void start() override;

private:
    void onSdkInitialised();
    void setupInterstitial();
    void setupRewarded();
    void setupBanner();
    AdListener interListener();
    AdListener rewardListener();
    void interClosed();
    Routine CoroRetryInter(float delay);
    Routine CoroRetryReward(float delay);
    Routine CoroAfterInterClose();
    bool bannerLoaded_ = false;
};

} // namespace game
