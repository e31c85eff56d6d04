#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

// The attribution SDK's settings, taken from the services settings.
struct AttributionSettings {
    std::string version = "1.0";
    std::string AppToken;
    std::string inappEvent;
    std::string logLevel = "info";
    std::string environment = "sandbox";
    static AttributionSettings settings();
};

// Starts the attribution SDK once the mediation network is up. Its object keeps itself across
// scene loads.
class AttributionStarter : public Component {
    GAME_COMPONENT(AttributionStarter)
public:
    static void InitAttribution();
    static void Initialize();
    void awake() override;
};

} // namespace game
