/*
 * Starts attribution from the service settings; InitAttribution() and Initialize() do the same
 * work, and an empty token means attribution is not started.
 */
#include "services/CCAttribution.h"

#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "services/ServiceSettings.h"

namespace game {

CCAttributionSettings CCAttributionSettings::settings() {
    const ServiceSettings& s = ServiceSettings::get();
    CCAttributionSettings a;
    a.AppToken = s.attributionToken;
    a.environment = s.attributionEnvironment;
    a.logLevel = s.attributionLogLevel;
    return a;
}

void CCAttribution::InitAttribution() { Initialize(); }

void CCAttribution::Initialize() {
    const auto& s = CCAttributionSettings::settings();
    // No log line marks this exit, so a missing token shows only as absent attribution.
    if (s.AppToken.empty()) return;
    Services::get().analytics().startAttribution(s.AppToken, s.environment, s.logLevel);
}

void CCAttribution::awake() { dontDestroyOnLoad(gameObject()); }

} // namespace game
