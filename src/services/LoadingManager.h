#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace game {

class Image;
class Text;
struct AsyncOperation;

// What the boot waits on, as the services publish it: by default remote configuration, the ad
// bridge and its app-open adapter; tests script them.
struct BootServices {
    std::function<bool()> remoteConfigReady;   // instance up and its defaults in place
    std::function<bool()> showAdsAOA;          // remote "showadsAOA"
    std::function<int()> countShowAOA;         // remote "countShowAOA"
    std::function<bool()> appOpenAdapterReady; // the ad bridge holds the app-open adapter
    std::function<bool()> appOpenRequestDone;  // its first app-open request has finished
    std::function<void(const std::string&)> showAppOpenAd;
    std::function<bool()> diagnostics;
};

// The boot scene's loading flow: the logo pulse, a progress bar that never runs backwards, the
// waits on the services, the optional app-open advert, then the playing scene.
class LoadingManager : public Component {
    GAME_COMPONENT(LoadingManager)
public:
    // What this engine's boot waits on; tests script it.
    static BootServices& services();
    // The live services' answers (what `services()` holds when an engine starts).
    static BootServices liveServices();
    static inline const std::string amountOpenKey = "Amount_Open";
    static inline const std::string appOpenPlacement = "opengame_aoa";
    static constexpr int appOpenPolls = 600;

    Ref<Image> imgProgress;
    Ref<Text> txtPercent;
    Ref<Image> imgLoading;
    Tween tweener;
    int sceneToLoad = 1;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void LoadScene();
    // Fill and "NN%" for p in [0, 1]; absent widgets are skipped.
    void showProgress(float p);
    float shownProgress() const { return shown_; }

private:
    void startPulse();
    static void pulse(Ref<LoadingManager> self, bool shrink);
    Routine boot();
    Routine LoadAsyncGame(int scene);
    RoutineHandle load_;
    float shown_ = 0;
};

} // namespace game
