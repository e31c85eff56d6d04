#pragma once
#include <filesystem>

namespace game::services {

// Points the platform services at a data folder and applies the local network's settings.
// With no folder given: the folder of the open preference store (none for an in-memory one).
void installServices(const std::filesystem::path& dataFolder = {});

// Makes the long-lived service objects that are missing: "RemoteConfig", "BridgeController"
// (with the analytics facade and both ad adapters) and "CCAttribution". They survive scene
// loads; calling this again adds nothing. Installs the services first if nobody did.
void createServiceObjects();

} // namespace game::services
