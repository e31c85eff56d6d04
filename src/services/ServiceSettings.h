#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {

// Keys, unit identifiers, links and the local network's behaviour, read once per engine from
// "data/services". A missing or damaged file is logged and leaves every field empty, which
// turns the matching service off rather than stopping the game.
struct ServiceSettings {
    std::string platform = "android_";
    std::string remoteUrl;
    float remoteFetchInterval = 0, remoteFetchTimeout = 10;
    std::string adsTierShow, videoChannelUrl, promotedApp, promotedIcon, promotedBanner, promotedVideo;

    std::string mediationPlatform = "HouseMediation";
    std::string sdkKey, interstitialUnitId, rewardedUnitId, bannerUnitId;

    std::string fallbackNetwork = "HouseNetwork";
    std::string appOpenUnitId;

    std::string attributionToken, attributionEnvironment = "sandbox", attributionLogLevel = "info";

    int diagnosticFingers = 5;
    std::vector<std::string> probeUrls;
    std::string storePageUrl;
    std::string appVersion = "1.0.0";

    nlohmann::json localNetwork = nlohmann::json::object();

    static const ServiceSettings& get();
    // Replaces what get() returns for this engine (tests).
    static void use(ServiceSettings s);
    static ServiceSettings fromJson(const nlohmann::json& j);
};

} // namespace game
