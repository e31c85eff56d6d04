#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/AnalyticsService.h"
#include "services/AdsEvent.h"

namespace game {

// The analytics facade: every game event, advertising event and user property goes through here
// to the analytics service.
class AnalyticsManager : public Component {
    GAME_COMPONENT(AnalyticsManager)
public:
    using Value = std::variant<int32_t, int64_t, float, double, bool, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    std::map<AdsEvent, std::string> AdsKey;
    AnalyticsManager();

    void LogGameEvent(const std::string& name);
    void LogGameEvent(const std::string& name, const std::string& paramName, const std::string& paramValue);
    void LogGameEvent(const std::string& name, const Parameters& parameters);
    void LogAdsEvent(AdsEvent type, const std::string& placement = "", const std::string& errorMsg = "");
    void SetUserProperty(const std::string& name, const std::string& value);
    static AnalyticsParam ParseParameter(const std::string& name, const Value& value);
    std::string GetConfigData(const std::string& key) const;

    // For callers that have no facade at hand (the revenue report): straight to the service.
    static void send(const std::string& name, const std::vector<AnalyticsParam>& params = {});
};

} // namespace game
