/*
 * Creates each outside service on first request and drives the local ones once per frame. An
 * owning pointer holds the implementation in use, and for adverts and configuration a raw pointer
 * beside it names the same object when it is the local kind, null otherwise. beginFrame ticks
 * through those raw pointers, so each pair has to change together.
 */
#include "platform/services/Services.h"

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace game {

Services& Services::get() { return Engine::current().system<Services>(); }

void Services::setDataFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    remote_.reset();
    // Cleared along with its owner, or beginFrame would tick a destroyed object. The advert
    // network is built without a folder, so it stays.
    localRemote_ = nullptr;
    analytics_.reset();
}

AdNetwork& Services::ads() {
    if (!ads_) {
        auto local = std::make_unique<LocalAdNetwork>();
        localAds_ = local.get();
        ads_ = std::move(local);
    }
    return *ads_;
}

void Services::useAds(std::unique_ptr<AdNetwork> network) {
    localAds_ = dynamic_cast<LocalAdNetwork*>(network.get());
    ads_ = std::move(network);
}

RemoteConfigService& Services::remoteConfig() {
    if (!remote_) {
        auto local = std::make_unique<LocalRemoteConfig>(folder_);
        localRemote_ = local.get();
        remote_ = std::move(local);
    }
    return *remote_;
}

void Services::useRemoteConfig(std::unique_ptr<RemoteConfigService> service) {
    localRemote_ = dynamic_cast<LocalRemoteConfig*>(service.get());
    remote_ = std::move(service);
}

AnalyticsService& Services::analytics() {
    if (!analytics_) analytics_ = std::make_unique<JsonLinesAnalytics>(folder_);
    return *analytics_;
}

void Services::useAnalytics(std::unique_ptr<AnalyticsService> service) { analytics_ = std::move(service); }

void Services::beginFrame() {
    // Real time: adverts and configuration arrive while the game is paused too.
    double now = Time::realtimeSinceStartup();
    if (localAds_) localAds_->tick(now);
    if (localRemote_) localRemote_->tick(now);
}

} // namespace game
