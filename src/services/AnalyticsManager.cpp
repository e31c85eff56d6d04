/*
 * Carries the game's events and user properties to the engine's analytics service. The logging
 * methods write a log line, build a parameter list and pass through send, which checks that an
 * engine is current. Advertising events are first translated to their sent names through the
 * AdsKey table, and typed parameters are reduced to a few kinds by ParseParameter. GetConfigData
 * stands apart from this path and reads RemoteConfig.
 */
#include "services/AnalyticsManager.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"
#include "services/RemoteConfig.h"

namespace game {

// Gives the enumerator's own name, which LogAdsEvent uses for its log line when AdsKey has no
// entry; the names sent to analytics are the ones in AdsKey. A value outside the enum yields
// nullptr, so callers must check.
const char* adsEventName(AdsEvent e) {
    switch (e) {
    case AdsEvent::RewardLoad: return "RewardLoad";
    case AdsEvent::RewardClick: return "RewardClick";
    case AdsEvent::RewardShow: return "RewardShow";
    case AdsEvent::RewardFail: return "RewardFail";
    case AdsEvent::RewardComplete: return "RewardComplete";
    case AdsEvent::InterFail: return "InterFail";
    case AdsEvent::InterImpression: return "InterImpression";
    case AdsEvent::InterLoad: return "InterLoad";
    case AdsEvent::InterShow: return "InterShow";
    case AdsEvent::InterClick: return "InterClick";
    case AdsEvent::InterFallbackFail: return "InterFallbackFail";
    case AdsEvent::InterFallbackLoad: return "InterFallbackLoad";
    case AdsEvent::InterFallbackShow: return "InterFallbackShow";
    case AdsEvent::InterFallbackClick: return "InterFallbackClick";
    case AdsEvent::AoaLoad: return "AoaLoad";
    case AdsEvent::AoaFail: return "AoaFail";
    case AdsEvent::AoaShow: return "AoaShow";
    }
    return nullptr;
}

// A new AdsEvent needs a row here, otherwise LogAdsEvent logs it and sends nothing. The prefixes
// are not uniform: reward events begin with "ads_", the rest with "ad_".
AnalyticsManager::AnalyticsManager()
    : AdsKey{{AdsEvent::RewardLoad, "ads_reward_load"},
             {AdsEvent::RewardClick, "ads_reward_click"},
             {AdsEvent::RewardShow, "ads_reward_show"},
             {AdsEvent::RewardFail, "ads_reward_fail"},
             {AdsEvent::RewardComplete, "ads_reward_complete"},
             {AdsEvent::InterFail, "ad_inter_fail"},
             {AdsEvent::InterImpression, "ad_inter_impression"},
             {AdsEvent::InterLoad, "ad_inter_load"},
             {AdsEvent::InterShow, "ad_inter_show"},
             {AdsEvent::InterClick, "ad_inter_click"},
             {AdsEvent::InterFallbackFail, "ad_admob_inter_fail"},
             {AdsEvent::InterFallbackLoad, "ad_admob_inter_load"},
             {AdsEvent::InterFallbackShow, "ad_admob_inter_show"},
             {AdsEvent::InterFallbackClick, "ad_admob_inter_click"},
             {AdsEvent::AoaLoad, "ad_aoa_load"},
             {AdsEvent::AoaFail, "ad_aoa_fail"},
             {AdsEvent::AoaShow, "ad_aoa_show"}} {}

void AnalyticsManager::send(const std::string& name, const std::vector<AnalyticsParam>& params) {
    // With no current engine the event is dropped silently, even though the caller's log line has
    // already been written.
    if (Engine::currentOrNull()) Services::get().analytics().logEvent(name, params);
}

void AnalyticsManager::LogGameEvent(const std::string& name) {
    Log::info("LogGameEvent: {}", name);
    send(name);
}

void AnalyticsManager::LogGameEvent(const std::string& name, const std::string& paramName, const std::string& paramValue) {
    Log::info("LogGameEvent: {} {}={}", name, paramName, paramValue);
    send(name, {{paramName, paramValue}});
}

void AnalyticsManager::LogGameEvent(const std::string& name, const Parameters& parameters) {
    std::vector<AnalyticsParam> params;
    for (const auto& [k, v] : parameters) params.push_back(ParseParameter(k, v));
    Log::info("LogGameEvent: {} with {} parameters", name, params.size());
    send(name, params);
}

AnalyticsParam AnalyticsManager::ParseParameter(const std::string& name, const Value& value) {
    // The branch is picked at compile time for each type Value can hold. Floats widen to double
    // and integers to int64_t, so an int32_t 3 is sent as a 64-bit 3; what is left is tested as a
    // condition, so true becomes the text "True".
    return std::visit(
        [&](const auto& v) -> AnalyticsParam {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return {name, v};
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return {name, static_cast<double>(v)};
            else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) return {name, static_cast<int64_t>(v)};
            else return {name, std::string(v ? "True" : "False")};
        },
        value);
}

void AnalyticsManager::LogAdsEvent(AdsEvent type, const std::string& placement, const std::string& errorMsg) {
    // A lookup with find leaves the table unchanged when the type is missing, where operator[]
    // would add an empty name.
    auto it = AdsKey.find(type);
    if (it == AdsKey.end()) {
        const char* n = adsEventName(type);
        Log::info("gg No such event type {}", n ? std::string(n) : std::to_string(static_cast<int>(type)));
        return;
    }
    std::vector<AnalyticsParam> params;
    // Empty texts are left out rather than sent blank: InterFail with no placement and the error
    // "timeout" goes out as ad_inter_fail with errormsg alone.
    if (!placement.empty()) params.push_back({"placement", placement});
    if (!errorMsg.empty()) params.push_back({"errormsg", errorMsg});
    Log::info("LogAdsEvent: {} {} {}", it->second, placement, errorMsg);
    send(it->second, params);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    Log::info("{}: {}", name, value);
    if (Engine::currentOrNull()) Services::get().analytics().setUserProperty(name, value);
}

std::string AnalyticsManager::GetConfigData(const std::string& key) const {
    RemoteConfig* rc = RemoteConfig::instance();
    // An empty result can also mean that there is no RemoteConfig instance yet, so callers cannot
    // tell that from an empty value.
    return rc ? rc->GetValue(key).asString() : std::string();
}

} // namespace game
