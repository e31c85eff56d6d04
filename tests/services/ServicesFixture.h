#pragma once
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "services/AdBridge.h"
#include "services/AppOpenAdController.h"
#include "services/MediationManager.h"
#include "services/RemoteConfig.h"
#include "services/ServiceObjects.h"
#include "services/ServiceSettings.h"
#include "support/TestSupport.h"

namespace game::test {

// A headless engine with the services on a temporary data folder and a fresh store. Frames are
// a quarter second, so every time is exact in a float. The local network answers in exactly
// one second and fills every load unless a test says otherwise.
class ServicesTest : public FreshStoreTest {
protected:
    // The data folder outlives the engine.
    ~ServicesTest() override { engine.reset(); }
    // Installs the services; `tune` adjusts the network before anything loads.
    template <typename F> void boot(F tune, bool objects = true) {
        services::installServices(dir.path());
        LocalAdNetwork& n = network();
        n.settings().latency = 1;
        n.settings().latencyJitter = 0;
        n.settings().fillRate = 1;
        n.settings().failRate = 0;
        n.settings().offline = false;
        tune(n.settings());
        if (objects) {
            services::createServiceObjects();
            tick(4); // dependency check, defaults, network start
        }
    }
    void boot() {
        boot([](LocalAdSettings&) {});
    }
    // A new launch on the same data folder; `keepStore` keeps the saved preferences too.
    void relaunch(bool keepStore) {
        engine.reset();
        if (!keepStore) Prefs::use(PreferenceStore::inMemory());
        clock = std::make_shared<ManualClock>();
        EngineConfig cfg;
        cfg.clock = clock;
        engine = std::make_unique<Engine>(cfg);
    }
    void tick(int frames = 1) { step(frames, 0.25); }
    void seconds(double s) { tick(static_cast<int>(s * 4 + 0.5)); }
    double now() const { return Time::realtimeSinceStartup(); }
    LocalAdNetwork& network() { return *Services::get().localAds(); }
    LocalRemoteConfig& remote() { return *Services::get().localRemoteConfig(); }
    AdBridge& bridge() { return *AdBridge::instance(); }
    MediationManager& mediation() { return *bridge().AdsManager; }
    AppOpenAdController& fallback() { return *bridge().AppOpenAds; }
    void writeRemoteFile(const std::string& text) {
        std::ofstream(dir.path() / LocalRemoteConfig::valuesFile, std::ios::trunc) << text;
    }
    // Lets the advert on screen run out and closes it.
    void watchAdvertToTheEnd() {
        network().finishCountdown();
        tick();
        network().pressClose();
        tick(2);
    }
    // The level gate's input.
    static void setLevel(float level) { Prefs::setFloat("LevelBlackList", level); }

    TempDir dir;
    LogCapture log;
};

} // namespace game::test
