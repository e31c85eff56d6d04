/*
 * Passes the attribution token, environment and log level from the services settings to the
 * analytics service. InitAttribution raises a static event whose one listener, Initialize, reads
 * the cached settings and starts the SDK, or does nothing when the token is empty. Cache and
 * listener list are static, so both are cleared with the engine.
 */
#include "services/CCAttribution.h"

#include <optional>

#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "services/ServiceSettings.h"

namespace game {

namespace {
std::optional<CCAttributionSettings> cached;
[[maybe_unused]] const bool cacheReset = resetWithEngine([] {
    cached.reset();
    CCMmpMananger::_Initialisation.removeAll();
});
} // namespace

const CCAttributionSettings& CCAttributionSettings::settings() {
    if (!cached) {
        const ServiceSettings& s = ServiceSettings::get();
        CCAttributionSettings a;
        a.AppToken = s.attributionToken;
        a.environment = s.attributionEnvironment;
        a.logLevel = s.attributionLogLevel;
        // Kept until the engine resets, so a later change in ServiceSettings is not picked up
        // here.
        cached = a;
    }
    return *cached;
}

void CCAttribution::InitAttribution() {
    // Once per run: a second start would count the install twice.
    CCMmpMananger::_Initialisation.removeAll();
    CCMmpMananger::_Initialisation.add(&CCAttribution::Initialize);
    CCMmpMananger::_Initialisation.raise();
}

void CCAttribution::Initialize() {
    const auto& s = CCAttributionSettings::settings();
    if (s.AppToken.empty()) return;
    Services::get().analytics().startAttribution(s.AppToken, s.environment, s.logLevel);
}

void CCAttribution::awake() { dontDestroyOnLoad(gameObject()); }

} // namespace game
