#include "services/ServiceSettings.h"

#include <optional>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

// Read on first use and kept while the engine runs.
struct LoadedServiceSettings : EngineSystem {
    std::optional<ServiceSettings> settings;
};

std::optional<ServiceSettings>& loaded() { return Engine::current().system<LoadedServiceSettings>().settings; }

void text(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) out = it->get<std::string>();
    else Log::warning("services settings: {} is not a text", key);
}

void number(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number() && it->get<double>() >= 0) out = it->get<float>();
    else Log::warning("services settings: {} is not a number of 0 or more", key);
}

const nlohmann::json& section(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

} // namespace

ServiceSettings ServiceSettings::fromJson(const nlohmann::json& j) {
    ServiceSettings s;
    if (!j.is_object()) return s;
    const auto& rc = section(j, "remoteConfig");
    text(rc, "platform", s.platform);
    text(rc, "url", s.remoteUrl);
    number(rc, "fetchIntervalSeconds", s.remoteFetchInterval);
    number(rc, "fetchTimeoutSeconds", s.remoteFetchTimeout);
    text(rc, "adsTierShow", s.adsTierShow);
    text(rc, "videoChannelUrl", s.videoChannelUrl);
    text(rc, "promotedApp", s.promotedApp);
    text(rc, "promotedIcon", s.promotedIcon);
    text(rc, "promotedBanner", s.promotedBanner);
    text(rc, "promotedVideo", s.promotedVideo);
    const auto& m = section(j, "mediation");
    text(m, "platformName", s.mediationPlatform);
    text(m, "sdkKey", s.sdkKey);
    text(m, "interstitialUnitId", s.interstitialUnitId);
    text(m, "rewardedUnitId", s.rewardedUnitId);
    text(m, "bannerUnitId", s.bannerUnitId);
    const auto& f = section(j, "fallback");
    text(f, "networkName", s.fallbackNetwork);
    text(f, "appOpenUnitId", s.appOpenUnitId);
    const auto& a = section(j, "attribution");
    text(a, "appToken", s.attributionToken);
    text(a, "environment", s.attributionEnvironment);
    text(a, "logLevel", s.attributionLogLevel);
    const auto& b = section(j, "bridge");
    if (auto it = b.find("diagnosticFingers"); it != b.end() && it->is_number_integer()) s.diagnosticFingers = it->get<int>();
    if (auto it = b.find("probeUrls"); it != b.end() && it->is_array())
        for (const auto& u : *it)
            if (u.is_string()) s.probeUrls.push_back(u.get<std::string>());
    text(b, "storePageUrl", s.storePageUrl);
    text(b, "appVersion", s.appVersion);
    s.localNetwork = section(j, "localNetwork");
    return s;
}

const ServiceSettings& ServiceSettings::get() {
    auto& settings = loaded();
    if (!settings) {
        auto j = Resources::loadJson("data/services");
        if (!j) Log::error("services settings: data/services is missing or damaged; adverts and analytics keys are empty");
        settings = fromJson(j ? *j : nlohmann::json::object());
    }
    return *settings;
}

void ServiceSettings::use(ServiceSettings s) { loaded() = std::move(s); }

} // namespace game
