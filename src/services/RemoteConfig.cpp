/*
 * getBool() and getNumber() try the service's value first, then the built-in default, then the
 * caller's fallback. awake() claims the single instance and takes the platform prefix, start()
 * waits for the service's dependencies, and initialise() then registers the defaults and
 * subscribes to updates and push events. A config update is activated first, and only then do the
 * handlers in OnNewConfig hear of it. Look-ups and handlers use the prefix plus the name in upper
 * case, so both need the prefix set by awake().
 */
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdBridge.h"
#include "services/ServiceSettings.h"

namespace game {

namespace {

// Works byte by byte; the cast is needed because std::toupper has undefined behaviour for negative
// char values.
std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string promoJson(const std::string& app, const std::string& link) {
    nlohmann::ordered_json j;
    j[app] = nlohmann::ordered_json::array({link});
    return j.dump();
}

// Every default is text, numbers and switches included, and is parsed only when a typed read falls
// back to it. The order here is the order of registration.
std::vector<std::pair<std::string, std::string>> makeDefaults() {
    const ServiceSettings& s = ServiceSettings::get();
    nlohmann::ordered_json ytb;
    ytb["state"] = 1;
    ytb["timeShow"] = 60;
    ytb["rateShow"] = 5;
    ytb["url"] = s.videoChannelUrl;
    using C = RemoteKeys;
    return {
        {C::enableCrossPromotion, "false"},
        {C::iconUrls, promoJson(s.promotedApp, s.promotedIcon)},
        {C::menuShowIcon, "false"},
        {C::endgameShowIcon, "false"},
        {C::bannerUrls, promoJson(s.promotedApp, s.promotedBanner)},
        {C::settingShowBanner, "false"},
        {C::endgameShowBanner, "false"},
        {C::videoUrls, promoJson(s.promotedApp, s.promotedVideo)},
        {C::startShowVideo, "false"},
        {C::endgameShowVideo, "false"},
        {C::firstTime, "true"},
        {C::levelAllowADS, "2"},
        {C::timeInterstitialDefault, "20"},
        {C::showAdsIngame, "true"},
        {C::timeShowAdsIngame, "20"},
        {C::showadsAOA, "true"},
        {C::countShowAOA, "1"},
        {C::adsInterTier, s.adsTierShow},
        {C::TaichiThreshold, "1"},
        {C::internetControl, "1"},
        {C::youtubeControl, ytb.dump()},
        {C::showInstallGame, "false"},
        {C::LevelRate, "4"},
    };
}

// The numbers the game can play with, per numeric key. A remote 1e308 for a level or a wait is
// a number, but not one to play with: such a value is logged and the built-in default used.
struct NumberRange {
    double min, max;
};
// Both ends of a range are allowed: 3600 is accepted for timeIntersitialDefault, 3601 is not. A
// key absent from this table has no limits, and getNumber() finds entries by the exact spelling in
// RemoteKeys.
const std::map<std::string, NumberRange>& numberRanges() {
    using C = RemoteKeys;
    static const std::map<std::string, NumberRange> ranges{
        {C::levelAllowADS, {0, 10000}},    {C::timeInterstitialDefault, {0, 3600}},
        {C::timeShowAdsIngame, {0, 3600}}, {C::countShowAOA, {0, 100}},
        {C::TaichiThreshold, {0, 1000}},   {C::internetControl, {0, 10}},
        {C::LevelRate, {0, 10000}},
    };
    return ranges;
}

// Made on first use from this engine's service settings.
struct BuiltInDefaults : EngineSystem {
    std::optional<std::vector<std::pair<std::string, std::string>>> table;
};

} // namespace

// The table is built once per engine, so service settings changed after the first call do not
// reach it.
const std::vector<std::pair<std::string, std::string>>& RemoteConfig::builtInDefaults() {
    auto& defaults = Engine::current().system<BuiltInDefaults>().table;
    if (!defaults) defaults = makeDefaults();
    return *defaults;
}

// Ignores case and takes the name without the platform prefix: "levelrate" matches levelRate and
// gives "4", while "android_levelRate" gives nullopt.
std::optional<std::string> RemoteConfig::builtInDefault(const std::string& name) {
    std::string u = upper(name);
    for (const auto& [k, v] : builtInDefaults())
        if (upper(k) == u) return v;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> RemoteConfig::prefixedDefaults() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [k, v] : builtInDefaults()) out.emplace_back(platform + k, v);
    return out;
}

void RemoteConfig::awake() {
    // One for the whole run: a later copy takes itself away.
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    // start() and onDestroy() leave at once without this flag, so a rejected copy neither
    // subscribes nor releases the claim.
    owner_ = true;
    platform = ServiceSettings::get().platform;
    dontDestroyOnLoad(gameObject());
}

void RemoteConfig::start() {
    if (!owner_) return;
    // The answer may come after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this. The other callbacks below do the same.
    Ref<RemoteConfig> self(this);
    Services::get().remoteConfig().checkDependencies([self](ServiceStatus status) {
        if (RemoteConfig* rc = self.get()) rc->onDependencies(status);
    });
}

// Any status but Available asks the application to quit and skips initialise(), so no defaults are
// registered and no events subscribed.
void RemoteConfig::onDependencies(ServiceStatus status) {
    dependencyStatus = status;
    if (status != ServiceStatus::Available) {
        Log::error("Could not resolve all remote configuration dependencies: {}", serviceStatusName(status));
        Application::requestQuit();
        return;
    }
    AnalyticsManager::send("app_open");
    // Set before initialise() runs, so it does not mean that the defaults are registered;
    // isSetDefaultRemoteDone tells when that attempt is over.
    if (AdBridge* b = AdBridge::instance()) b->isRemoteReady = true;
    initialise();
}

void RemoteConfig::initialise() {
    Log::info("Init Remote Config");
    auto& service = Services::get().remoteConfig();
    // Without a stored version this reads -1 and the defaults are registered; a stored 1 skips the
    // work. After a change to the default table DefaultConfig_Ver has to be raised, or existing
    // installs keep what they registered earlier.
    if (Prefs::getInt(defaultConfigVerKey, -1) == DefaultConfig_Ver) {
        isSetDefaultRemoteDone = true;
    } else {
        auto defaults = prefixedDefaults();
        nlohmann::ordered_json j;
        for (const auto& [k, v] : defaults) j[k] = v;
        Log::info("jsonStr: {}", j.dump());
        Log::info("Set Defaults Async:");
        Ref<RemoteConfig> self(this);
        std::string dump = j.dump();
        service.setDefaults(std::move(defaults), [self, dump](bool ok, const std::string& error) {
            RemoteConfig* rc = self.get();
            if (!rc) return;
            if (!ok) {
                // Waiting for a write that cannot happen would hold the boot for ever: this run
                // goes on with the built-in defaults, and the next launch registers them again.
                Log::error("Set Defaults Fail: {}", error);
                Log::warning("Remote config: the defaults could not be kept; this run uses the built-in defaults");
                rc->isSetDefaultRemoteDone = true;
                return;
            }
            rc->isSetDefaultRemoteDone = true;
            Prefs::setInt(defaultConfigVerKey, DefaultConfig_Ver);
            Prefs::save();
            Log::info("jsonStr: {}", dump);
        });
    }
    auto& analytics = Services::get().analytics();
    analytics.setCollectionEnabled(true);
    // The install's own random identifier: nothing that names the device or the player.
    analytics.setUserId(analytics.installId());
    Ref<RemoteConfig> self(this);
    // The handlers are added before registerForPush(), so a token delivered during that call is
    // not missed. The returned tokens are kept for onDestroy().
    pushToken_ = analytics.onPushToken.add([self](const std::string& t) {
        if (RemoteConfig* rc = self.get()) rc->OnTokenReceived(t);
    });
    pushMessage_ = analytics.onPushMessage.add([self](const std::string& from) {
        if (RemoteConfig* rc = self.get()) rc->OnMessageReceived(from);
    });
    analytics.registerForPush();
    Log::info("Init Listener Remote Config");
    updateToken_ = service.onUpdate.add([self](const ConfigUpdate& u) {
        if (RemoteConfig* rc = self.get()) rc->ConfigUpdateListenerEventHandler(u);
    });
}

void RemoteConfig::onDestroy() {
    if (!owner_) return;
    if (Engine* e = Engine::currentOrNull())
        if (auto* s = e->findSystem<Services>()) {
            // A token of 0 means the subscription was never made, as when the dependencies failed.
            if (updateToken_) s->remoteConfig().onUpdate.remove(updateToken_);
            if (pushToken_) s->analytics().onPushToken.remove(pushToken_);
            if (pushMessage_) s->analytics().onPushMessage.remove(pushMessage_);
        }
    Engine::current().instances().release(this);
}

std::string RemoteConfig::fullKey(const std::string& key) const { return upper(platform) + upper(key); }

// Returns the key in the service's own spelling, because GetValue() asks for the value with it.
// With the prefix "android_", "levelRate" becomes "ANDROID_LEVELRATE" and matches a stored
// "android_levelRate".
std::optional<std::string> RemoteConfig::matchKey(const std::string& key) const {
    std::string want = fullKey(key);
    for (const auto& k : Services::get().remoteConfig().keys())
        if (upper(k) == want) return k;
    return std::nullopt;
}

RemoteValue RemoteConfig::GetValue(const std::string& key) const {
    RemoteValue out;
    if (auto k = matchKey(key))
        if (auto v = Services::get().remoteConfig().value(*k)) {
            out.found = true;
            out.text = v->text;
        }
    return out;
}

bool RemoteConfig::ContainsKey(const std::string& key) const { return matchKey(key).has_value(); }

bool RemoteConfig::getBool(const std::string& key, bool fallback) const {
    // The test asks whether a value was read, not whether it is true: a remote false is returned
    // here and does not fall through to the default.
    if (auto v = GetValue(key).asBool()) return *v;
    if (auto d = builtInDefault(key))
        if (auto v = ConfigValue{*d}.asBool()) return *v;
    return fallback;
}

// A remote value counts only if it reads as a number and lies in the key's range. With
// timeIntersitialDefault set to 5000, above the limit of 3600, the built-in 20 is returned.
double RemoteConfig::getNumber(const std::string& key, double fallback) const {
    RemoteValue remote = GetValue(key);
    if (auto v = remote.asNumber()) {
        auto range = numberRanges().find(key);
        if (range == numberRanges().end() || (*v >= range->second.min && *v <= range->second.max)) return *v;
        // The last refused text is remembered per key, so repeated reads of 5000 warn once, and a
        // change to 9000 warns again.
        if (std::string& said = outOfRangeSaid_[key]; said != remote.text) {
            said = remote.text;
            Log::warning("Remote config: {} = {} is outside {}..{}; the built-in default is used", key,
                         remote.text.substr(0, 40), range->second.min, range->second.max);
        }
    }
    if (auto d = builtInDefault(key))
        if (auto v = ConfigValue{*d}.asNumber()) return *v;
    return fallback;
}

// Found text is returned even if it is empty; the built-in default applies only when the service
// has no value for the key.
std::string RemoteConfig::getString(const std::string& key) const {
    RemoteValue v = GetValue(key);
    if (v.found) return v.text;
    return builtInDefault(key).value_or("");
}

void RemoteConfig::AddChangeConfig(const std::string& key, ConfigChangeHandler act) {
    if (key.empty()) {
        Log::warning("key không được để trống (an empty key is refused)");
        return;
    }
    if (!act.call) {
        Log::warning("act không được null (a handler that calls nothing is refused)");
        return;
    }
    auto& list = OnNewConfig[fullKey(key)];
    // Dropping an equal handler first means a second registration replaces the stored call and
    // moves it to the end of the calling order.
    list.erase(std::remove(list.begin(), list.end(), act), list.end());
    list.push_back(std::move(act));
}

void RemoteConfig::RemoveChangeConfig(const std::string& key, const std::optional<ConfigChangeHandler>& act) {
    if (key.empty()) {
        Log::warning("key không được để trống (an empty key is refused)");
        return;
    }
    std::string full = fullKey(key);
    auto it = OnNewConfig.find(full);
    if (it == OnNewConfig.end()) {
        Log::warning("Không thể Remove vì OnNewConfig không có key: {} (nothing listens to it, so nothing is removed)", full);
        return;
    }
    // Removing one handler keeps the key's entry even when its list becomes empty; ActiveConfig()
    // logs that case apart from an unknown key.
    if (act) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), *act), list.end());
    } else {
        OnNewConfig.erase(it);
        Log::info("Remove All {}", full);
    }
}

// Expects full names with the prefix, since OnNewConfig is indexed by fullKey(). Handlers receive
// the name in upper case, such as "ANDROID_LEVELRATE"; it must not go to GetValue() as it is,
// because the prefix would be added twice.
void RemoteConfig::ActiveConfig(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
        std::string u = upper(key);
        auto it = OnNewConfig.find(u);
        if (it == OnNewConfig.end()) {
            Log::info("OnNewConfig không có key: {} (no handler listens to it)", shortText(key));
            continue;
        }
        if (it->second.empty()) {
            Log::info("OnNewConfig[{}] hiện tại đang null (its handlers were all removed)", shortText(u));
            continue;
        }
        // A handler may register or remove others: call over a copy.
        auto handlers = it->second;
        for (const auto& h : handlers) h.call(u);
    }
}

void RemoteConfig::CheckRemoteConfig() const {
    auto& service = Services::get().remoteConfig();
    for (const auto& k : service.keys())
        if (auto v = service.value(k)) Log::info("key: {} {}", shortText(k), shortText(v->text));
}

void RemoteConfig::ConfigUpdateListenerEventHandler(const ConfigUpdate& args) {
    if (!args.error.empty()) {
        Log::error("Error occurred while listening: {}", args.error);
        return;
    }
    std::string joined;
    for (const auto& k : args.updatedKeys) joined += (joined.empty() ? "" : ", ") + k;
    Log::info("Updated keys: {}", shortText(joined, 300));
    std::string prefix = upper(platform);
    bool relevant = std::any_of(args.updatedKeys.begin(), args.updatedKeys.end(),
                                [&](const std::string& k) { return upper(k).find(prefix) != std::string::npos; });
    Ref<RemoteConfig> self(this);
    auto keys = args.updatedKeys;
    // Activation is asked for even when no key concerns this platform; only the handlers are
    // skipped then. They run in the callback, once activation has finished, and use a copy of the
    // keys because args may be gone by that time.
    Services::get().remoteConfig().activate([self, relevant, keys] {
        RemoteConfig* rc = self.get();
        if (!rc) return;
        Log::info("Remote data loaded and ready (last fetch time {}).",
                  DateTime::fromEpoch(Services::get().remoteConfig().lastFetchTime()).toString());
        if (relevant) {
            Log::info("Update Remote!");
            rc->ActiveConfig(keys);
        } else {
            Log::warning("Không Update Remote vì UpdatedKeys không tương thích với hệ điều hành hiện tại! (no changed key is for this platform)");
        }
    });
}

void RemoteConfig::OnTokenReceived(const std::string& token) {
    // A registration token addresses this device: only its first characters reach the log.
    Log::info("Received Registration Token: {}...", token.substr(0, std::min<size_t>(6, token.size())));
}

void RemoteConfig::OnMessageReceived(const std::string& from) { Log::info("Received a new message from: {}", from); }

} // namespace game
