/*
 * Prepares the platform services from the service settings and then builds the game objects that
 * work on top of them. createServiceObjects looks for the Installed marker on the current engine,
 * runs installServices if it is absent, and then creates each object whose lookup comes back
 * empty.
 */
#include "services/ServiceObjects.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdBridge.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdController.h"
#include "services/AttributionStarter.h"
#include "services/Community.h"
#include "services/CrossPromotion.h"
#include "services/MediationManager.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfig.h"
#include "services/ServiceSettings.h"

namespace game::services {

namespace {
// Holds no data: its presence on the engine is the record that installServices has run.
struct Installed : EngineSystem {};
} // namespace

void installServices(const std::filesystem::path& dataFolder) {
    Engine& e = Engine::current();
    e.system<Installed>();
    std::filesystem::path folder = dataFolder;
    // A folder passed in wins. The persistent check guards the path lookup, so with an in-memory
    // store the folder stays empty.
    if (folder.empty() && Prefs::store().persistent()) folder = Prefs::store().file().parent_path();
    Services& s = e.system<Services>();
    s.setDataFolder(folder);
    const ServiceSettings& settings = ServiceSettings::get();
    // Called for its effect, as the result is dropped; localAds() is asked afterwards and may
    // still give null, in which case the local settings are not applied.
    s.ads();
    if (LocalAdNetwork* n = s.localAds()) n->settings() = LocalAdSettings::fromJson(settings.localNetwork);
    s.remoteConfig();
    // With an empty url the interval and timeout from the settings are not applied either.
    if (LocalRemoteConfig* rc = s.localRemoteConfig(); rc && !settings.remoteUrl.empty())
        rc->setFetchUrl(settings.remoteUrl, settings.remoteFetchInterval, settings.remoteFetchTimeout);
}

void createServiceObjects() {
    // If installServices already ran with a chosen folder, the marker keeps this default call from
    // replacing it.
    if (!Engine::current().findSystem<Installed>()) installServices();
    if (!RemoteConfig::instance()) GameObject::create("RemoteConfig")->addComponent<RemoteConfig>();
    // The bridge stands for the whole group: while its instance exists, none of the components
    // below is added, even if one of them is missing.
    if (!AdBridge::instance()) {
        GameObject* go = GameObject::create("BridgeController");
        // The adapters first, so the bridge finds them when it wakes.
        go->addComponent<AnalyticsManager>();
        go->addComponent<MediationManager>();
        go->addComponent<AppOpenAdController>();
        go->addComponent<AdBridge>();
        // The outward services the bridge hands its community calls to.
        go->addComponent<CommunityController>();
        go->addComponent<InAppReviewManager>();
        go->addComponent<SocialSdkController>();
        go->addComponent<NotificationManager>();
    }
    if (!CrossPromotionController::instance()) {
        // Hidden until something hands it links: nothing in the game does (the advert lab can).
        GameObject* go = GameObject::createRect("CrossPromotion");
        dontDestroyOnLoad(go);
        go->addComponent<CrossPromotionController>();
        go->addComponent<CrossManager>();
    }
    if (!GameObject::findObjectOfType<AttributionStarter>(true)) GameObject::create("CCAttribution")->addComponent<AttributionStarter>();
}

} // namespace game::services
