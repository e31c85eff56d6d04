#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "services/AdsEvent.h"
#include "services/AnalyticsManager.h"

namespace game {

class MediationManager;
class AppOpenAdController;
class Text;

// The one object every screen asks for adverts, analytics and community pages. Callers pass a
// placement and callbacks and never see the networks: an interstitial request always ends in
// its close callback, exactly once, and a rewarded request pays at most once.
class AdBridge : public Component {
    GAME_COMPONENT(AdBridge)
public:
    static AdBridge* instance() { return instanceOf<AdBridge>(); }

    bool _isDeviceTest = true;
    bool testGame = false;
    Ref<AnalyticsManager> analytics;
    Ref<AppOpenAdController> AppOpenAds;
    Ref<MediationManager> AdsManager;
    bool isRemoteReady = false;
    bool IsBannerShowing = false;
    bool canShowBanner = false;
    bool resumeFromAds = false;
    float lastTimeShowAd = 0;
    bool isLoadGameSuccess = false;
    bool canShowAdsIngame = false;
    float lastTimeShowAdIngame = 0;
    bool isFirstLoginNewDay = false;
    std::vector<std::string> urls;
    nlohmann::json videoChannelJson;
    int stateYoutube = 0;
    float timeShowYoutube = 60;
    int levelRateShowYoutube = 5;
    float startTimeShowYoutube = 0;
    bool inMatchAdsStarted = false;
    bool startShow = false;
    std::string youtubeUrl; // the channel link handed to the community page
    int diagnosticFingerCount = 5;

    // Stored keys.
    static inline const std::string taichiThresholdKey = "taichi_threshold";
    static inline const std::string showInstallGameKey = "ShowInstallGame";
    static inline const std::string internetStatusKey = "InternetStatus";
    static inline const std::string lastLoginKey = "LastLogin";
    static inline const std::string isFirstOpenKey = "IsFirstOpen";
    static inline const std::string isRewardRateGameKey = "IsRewardRateGame";
    static inline const std::string subscribeYtbStateKey = "Subscribe_Ytb_State";
    static float TaichiThreshold();
    static bool IsShowInstallGame();
    static int internetStatus();
    static bool IsRewardRateGame();

    // Opens the video channel and community pages for this engine; unset, the system browser
    // does (tests catch the links here).
    static std::function<void(const std::string& url)>& openLink();

    // Advertising.
    void ShowInterstitial(const std::string& placement, std::function<void()> onClosed = {}, bool skip = false);
    bool IsInterReady();
    void ShowRewarded(const std::string& placement, std::function<void()> onRewarded, std::function<void()> onFailed = {});
    bool IsRewardReady() const;
    void ShowBanner();
    void HideBanner();
    bool IsShowingBanner() const { return IsBannerShowing; }
    int GetBannerHeightInPixels() const { return 150; }
    // True when the network is NOT reachable: every caller reads true as offline.
    bool isOffline() const;
    std::string GetHostNameOrAddress(int index) const;
    void ShowNative();
    void HideNative();
    void LoadNative(const std::string& id);

    // The gates, one by one (IsInterReady runs them in this order and stops at the first no).
    bool CheckTimeShowInter();
    bool CheckLevelShowAds() const;
    bool CheckStatusShowInter() const;
    void ShowInterIdle();

    // Community.
    void ShareGame(std::function<void()> callback);
    void RateGame(std::function<void()> callback);
    void ShowFacebook(std::function<void()> callback);
    void ShowInstagram(std::function<void()> callback);
    void SubscribeYtb(std::function<void()> callback = {});
    bool canShowYTWithTime() const;
    void Moregames();
    void ShowTwitter(std::function<void()> callback);

    // Analytics.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& name, const AnalyticsManager::Parameters& parameters);
    void LogAdsEvent(AdsEvent type, const std::string& placement = "", const std::string& errorMsg = "");
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetPropertyLevel(const std::string& value);
    void SetPropertyAppVersion();
    void LogLevelStartWithParameter(int level);
    void LogLevelCompleteWithParameter(int level);
    void LogLevelFailWithParameter(int level);
    void LogSpendCurrency(const std::string& type, int amount, const std::string& item);
    void LogEarnCurrency(const std::string& type, int amount, const std::string& source);
    void SetPropertyRetendDay(const std::string& value);
    void SetPropertyDayPlayed(const std::string& value);
    void SetPropertyCoinSpend(const std::string& value);
    void SetPropertyCoinEarn(const std::string& value);
    void ShowWebsite();
    void ShowLeaderBoard();
    void PublishHighScore(int score);
    void CheckTutComplete(int value);
    void ShowBeginPack();
    void InstallGame();
    void AfLogEvent(const std::string& name);
    bool CheckConditionByKey(const std::string& key) const { return false; }
    bool CheckAppInstallation(const std::string& bundleId) const { return false; }

    // Remote configuration.
    void UpdateConfig(const std::string& key);
    void UpdateConfig_SubscribeYtb(const std::string& key);
    void SetUp();
    void SetUp_SubscribeYtb();

    // Diagnostics.
    void toggleDiagnostics();
    static bool isNewDay(const std::string& lastLogin, double nowEpoch);
    static std::string levelSuffix(int level);

    // What the last interstitial request decided and why (the lab shows it).
    std::string lastGateDecision;
    std::string lastInterstitialPlacement; // the placement of the last interstitial asked for

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

private:
    Routine CoroStart();
    bool owner_ = false;
    bool started_ = false;
    bool diagnosticsByKey_ = false; // F3 chose the mode, so the first touch leaves it alone
};

} // namespace game
