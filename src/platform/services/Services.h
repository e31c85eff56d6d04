#pragma once
#include <filesystem>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/RemoteConfigService.h"

namespace game {

// The outside services of the running engine. Each is made on first use with the local
// implementation over the data folder; tests and the launcher set the folder first, and a test
// may hand in its own implementation.
class Services : public EngineSystem {
public:
    static Services& get();

    // Where the services keep their files. Changing it drops the services made so far.
    void setDataFolder(std::filesystem::path folder);
    const std::filesystem::path& dataFolder() const { return folder_; }

    AdNetwork& ads();
    // The local network when that is what runs (it is, unless a test swapped it), else null.
    LocalAdNetwork* localAds() { return localAds_; }
    void useAds(std::unique_ptr<AdNetwork> network);
    RemoteConfigService& remoteConfig();
    LocalRemoteConfig* localRemoteConfig() { return localRemote_; }
    void useRemoteConfig(std::unique_ptr<RemoteConfigService> service);
    AnalyticsService& analytics();
    void useAnalytics(std::unique_ptr<AnalyticsService> service);

    // Runs before the components' update, so reports land where game code expects them.
    int order() const override { return -50; }
    void beginFrame() override;

private:
    std::filesystem::path folder_;
    std::unique_ptr<AdNetwork> ads_;
    LocalAdNetwork* localAds_ = nullptr;
    std::unique_ptr<RemoteConfigService> remote_;
    LocalRemoteConfig* localRemote_ = nullptr;
    std::unique_ptr<AnalyticsService> analytics_;
};

} // namespace game
