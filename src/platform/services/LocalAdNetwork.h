#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/services/AdNetwork.h"

namespace game {

class AdScreen;

// One advert of the house: the game promotes its own modes and archers.
struct HouseAd {
    std::string title, line, sprite;
    Color color = Color::hex(0x3d7fd6);
};

// How the local network behaves; every number is a setting so tests and the lab can script
// no-fill, failures and slow loads.
struct LocalAdSettings {
    std::string networkName = "HouseAds";
    float fillRate = 1;        // share of loads that get an advert
    float failRate = 0;        // share of loads that fail outright (before fill is drawn)
    float latency = 1;         // seconds of real time a load takes
    float latencyJitter = 0;   // plus up to this much more
    float loadTimeout = 8;     // a load still going after this long fails with a timeout
    bool offline = false;      // every load fails as if the device had no connection
    float interstitialSeconds = 5, rewardedSeconds = 8, appOpenSeconds = 3;
    double interstitialRevenue = 0.004, rewardedRevenue = 0.012, appOpenRevenue = 0.002;
    // Look of the advert screen (sprite names of the game's art; empty draws plain colour).
    std::string panelSprite, buttonSprite, closeSprite;
    std::vector<HouseAd> houseAds;

    // Reads the fields present; a value of the wrong kind or out of range is logged and the
    // default kept.
    static LocalAdSettings fromJson(const nlohmann::json& j);
    float countdownFor(AdFormat f) const;
    double revenueFor(AdFormat f) const;
};

// The ad network of this machine: loads finish after a latency on real time (so a paused game
// still gets its adverts), and a shown advert is a full-screen screen above everything else
// that holds the game's time scale and sound until it closes.
class LocalAdNetwork : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdSettings settings = {});
    ~LocalAdNetwork() override;

    std::string name() const override { return settings_.networkName; }
    void initialise(const std::string& sdkKey, std::function<void()> done) override;
    bool initialised() const override { return initialised_; }
    void load(const std::string& unitId, AdFormat format, AdListener listener) override;
    bool isReady(const std::string& unitId) const override;
    void show(const std::string& unitId, const std::string& placement) override;
    void destroy(const std::string& unitId) override;
    bool showing() const override { return !shownUnit_.empty(); }

    LocalAdSettings& settings() { return settings_; }
    // Called once per frame by the services system: finishes due loads, delivers queued reports.
    void tick(double now);
    bool isLoading(const std::string& unitId) const;

    // Makes every load of one unit end this way (0 fills, else the error code) until cleared.
    void scriptOutcome(const std::string& unitId, int code) { scripted_[unitId] = code; }
    void clearScripts() { scripted_.clear(); }

    // What is on screen, for tests and the lab.
    AdScreen* screen() const;
    const std::string& shownUnit() const { return shownUnit_; }
    const std::string& shownPlacement() const { return shownPlacement_; }
    // Drives the screen as a player would.
    void finishCountdown();
    void pressClose();
    void pressAdvert();

private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        State state = State::Idle;
        AdListener listener;
        double doneAt = 0;
        int outcome = 0; // 0 fills, otherwise the error code the load ends with
        uint64_t generation = 0;
    };
    void post(std::function<void()> fn) { queued_.push_back(std::move(fn)); }
    void countdownDone();
    void closed();
    void clicked();
    const HouseAd& pickHouseAd();
    void holdGame();
    void releaseGame();

    LocalAdSettings settings_;
    bool initialised_ = false;
    std::map<std::string, Unit> units_;
    std::map<std::string, int> scripted_;
    std::vector<std::function<void()>> queued_;
    std::string shownUnit_, shownPlacement_;
    Ref<AdScreen> screen_;
    bool rewardPaid_ = false;
    float heldTimeScale_ = 1;
    bool holding_ = false;
    size_t nextHouseAd_ = 0;
    double now_ = 0;
};

} // namespace game
