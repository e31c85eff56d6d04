/*
 * Passes the attribution token, environment and log level from the service settings to the
 * analytics service, and does nothing when the token is empty.
 */
#include "services/AttributionStarter.h"

#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "services/ServiceSettings.h"

namespace game {

AttributionSettings AttributionSettings::settings() {
    const ServiceSettings& s = ServiceSettings::get();
    // The fields not copied below, version and inappEvent, keep their built-in defaults.
    AttributionSettings a;
    a.AppToken = s.attributionToken;
    a.environment = s.attributionEnvironment;
    a.logLevel = s.attributionLogLevel;
    return a;
}

void AttributionStarter::InitAttribution() { Initialize(); }

void AttributionStarter::Initialize() {
    const auto& s = AttributionSettings::settings();
    if (s.AppToken.empty()) return;
    Services::get().analytics().startAttribution(s.AppToken, s.environment, s.logLevel);
}

void AttributionStarter::awake() { dontDestroyOnLoad(gameObject()); }

} // namespace game
