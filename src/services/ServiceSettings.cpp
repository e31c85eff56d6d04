/*
 * Turns the JSON of data/services into a ServiceSettings and keeps one per engine. The first get()
 * loads and parses the file, and later calls return the stored result. use() fills the same slot,
 * so a get() after it does not touch the file. fromJson starts from the struct's defaults and
 * hands each field's current value to the reader as the fallback.
 */
#include "services/ServiceSettings.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"

namespace game {

namespace {

// Read on first use and kept while the engine runs.
struct LoadedServiceSettings : EngineSystem {
    // Empty until the first get() or use(), which is how get() knows it still has to load.
    std::optional<ServiceSettings> settings;
};

// Returns a reference to the engine's own slot, so assigning through it changes what is stored.
std::optional<ServiceSettings>& loaded() { return Engine::current().system<LoadedServiceSettings>().settings; }

// Keys and addresses are short; a megabyte "key" is not one.
void text(const JsonField& j, const char* key, std::string& out) { out = j[key].text(out, 2048); }

void number(const JsonField& j, const char* key, float& out, float min, float max) { out = j[key].real(out, min, max); }

// A section that is present but not an object is swapped for a field with no document behind it,
// keeping the file and path. An absent section is passed on as it is.
JsonField section(const JsonField& j, const char* key) {
    JsonField f = j[key];
    return f.present() && !f.expectObject() ? JsonField(nullptr, f.file(), f.path()) : f;
}

} // namespace

ServiceSettings ServiceSettings::fromJson(const nlohmann::json& doc) {
    ServiceSettings s;
    const JsonField j(&doc, "data/services.json");
    if (!j.expectObject()) return s;
    const JsonField rc = section(j, "remoteConfig");
    text(rc, "platform", s.platform);
    text(rc, "url", s.remoteUrl);
    // The upper bound is one week, 604800 seconds.
    number(rc, "fetchIntervalSeconds", s.remoteFetchInterval, 0, 7 * 24 * 3600);
    number(rc, "fetchTimeoutSeconds", s.remoteFetchTimeout, 0.5f, 60);
    text(rc, "adsTierShow", s.adsTierShow);
    text(rc, "videoChannelUrl", s.videoChannelUrl);
    text(rc, "promotedApp", s.promotedApp);
    text(rc, "promotedIcon", s.promotedIcon);
    text(rc, "promotedBanner", s.promotedBanner);
    text(rc, "promotedVideo", s.promotedVideo);
    const JsonField m = section(j, "mediation");
    text(m, "platformName", s.mediationPlatform);
    text(m, "sdkKey", s.sdkKey);
    text(m, "interstitialUnitId", s.interstitialUnitId);
    text(m, "rewardedUnitId", s.rewardedUnitId);
    text(m, "bannerUnitId", s.bannerUnitId);
    const JsonField f = section(j, "fallback");
    text(f, "networkName", s.fallbackNetwork);
    text(f, "appOpenUnitId", s.appOpenUnitId);
    const JsonField a = section(j, "attribution");
    text(a, "appToken", s.attributionToken);
    text(a, "environment", s.attributionEnvironment);
    text(a, "logLevel", s.attributionLogLevel);
    const JsonField b = section(j, "bridge");
    s.diagnosticFingers = b["diagnosticFingers"].integer(s.diagnosticFingers, 1, 10);
    // Looks at no more than the first 16 entries. Empty ones are skipped but still use up a place:
    // if 2 of the first 16 in a list of 20 are empty, 14 are kept.
    if (const JsonField urls = b["probeUrls"]; urls.present() && urls.expectArray())
        for (size_t i = 0; i < std::min<size_t>(urls.size(), 16); ++i)
            if (std::string u = urls[i].text("", 2048); !u.empty()) s.probeUrls.push_back(std::move(u));
    text(b, "storePageUrl", s.storePageUrl);
    text(b, "appVersion", s.appVersion);
    // Copies the whole section, so the settings do not depend on the document after parsing.
    if (const JsonField net = section(j, "localNetwork"); net.isObject()) s.localNetwork = *net.raw();
    return s;
}

const ServiceSettings& ServiceSettings::get() {
    auto& settings = loaded();
    if (!settings) {
        auto j = CheckedJson::load("data/services");
        if (!j) Log::error("services settings: data/services is unreadable; adverts and analytics keys are empty");
        // An unreadable file is treated as an empty object and the result is stored, so later
        // calls neither load nor log again.
        settings = fromJson(j ? j->json() : nlohmann::json::object());
    }
    return *settings;
}

// If settings are already stored, this overwrites the same object, so references taken from get()
// show the new values.
void ServiceSettings::use(ServiceSettings s) { loaded() = std::move(s); }

} // namespace game
