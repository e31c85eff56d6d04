#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

namespace game {

class GameObject;

// How the adapter reaches the connectivity watch, which lives with the boot flow: `build` puts
// the watch's components on the object this adapter creates, `isOnline` is its verdict and
// `onConnectionAvailable` subscribes to its connection event. Unset, the object is made bare
// and the device counts as online.
struct ConnectivityWatchHooks {
    std::function<void(GameObject* watchObject)> build;
    std::function<bool()> isOnline;
    std::function<void(std::function<void()> onConnected)> onConnectionAvailable;
};

// The second network's adapter: app-open adverts (at boot and on returning to the app, valid
// for four hours after loading) and the fallback interstitial, which walks the remote tier list
// until one loads. It also counts launches and makes the connectivity watch's object.
class AppOpenAdController : public Component {
    GAME_COMPONENT(AppOpenAdController)
public:
    static AppOpenAdController* instance() { return instanceOf<AppOpenAdController>(); }
    // This engine's hooks (set by the watch before the adapter makes its object).
    static ConnectivityWatchHooks& connectivity();
    static inline const std::string amountOpenKey = "Amount_Open";
    static inline const std::string watchObjectName = "Connect Internet Manager";
    static constexpr double APPOPEN_TIMEOUT = 4 * 3600.0;

    std::string openAdsId;
    std::string networkName;
    double appOpenExpireTime = -1e300; // epoch seconds
    bool appOpenLoaded = false;        // an app-open advert is held
    std::string placementAOA;
    int currentRetryAppOpenAds = 0;
    bool initialized = false;
    bool isShowingAppOpenAd = false;
    bool failedToLoadAOA = false;
    std::function<void()> onInterstitialClose;
    bool interstitialLoaded = false;
    std::string id;
    std::vector<std::string> interTierShow;
    int retryAttemptInter = 0;
    int tierIndex = 0;
    std::string placementInter;
    int amountOpen = 0;

    bool isDoneRequest() const { return isDoneRequest_; }
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd(const std::string& placement);
    void RequestAndLoadAppOpenAd();
    void DestroyAppOpenAd();
    bool IsInterAdsReady() const;
    void ShowInterAds(const std::string& placement, std::function<void()> onClose);
    void LoadInterstitial();
    void DebugLog(const std::string& text) const;
    void DebugLogError(const std::string& text) const;
    bool watchOnline() const;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    Routine CoroStart();
    Routine CoroRequestAfter(float delay);
    Routine CoroLoadInterAfter(float delay);
    Routine CoroAfterInterClose();
    void onSdkInitialised();
    void markDone(const std::string& note, bool diagnosticOnly);
    void interClose();
    std::string interUnit() const { return id; }
    bool isDoneRequest_ = false;
    bool owner_ = false;
    RoutineHandle pendingRequest_;
};

} // namespace game
