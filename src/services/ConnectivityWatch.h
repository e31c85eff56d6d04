#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class HostLookup;

// Keeps the game's online flag by resolving well-known host names. Re-checks every 15 s while
// offline and whenever the app regains focus outside the boot scene. Lookups run on the
// resolver's worker; this component polls them once a frame, so the frame never waits on DNS.
class ConnectivityWatch : public Component {
    GAME_COMPONENT(ConnectivityWatch)
public:
    static ConnectivityWatch* instance() { return instanceOf<ConnectivityWatch>(); }
    static inline const std::string objectName = "Connect Internet Manager";

    bool checkedOnce = false;  // a check has run
    bool isOnline = false;
    Event<> onConnectInternet;
    Event<> onDisconnectInternet;

    // Probe addresses tried in turn (attempt k uses entry k mod count). Empty: the ad bridge's
    // settings, else those registered with setDefaultUrls (for the running engine).
    std::vector<std::string> urls;
    static void setDefaultUrls(std::vector<std::string> addresses);
    // The app-open adapter makes the watch's object once its network is up; this puts the
    // watch on it and hands the adapter its verdict and connection event.
    static void attachToAdapter();
    static const std::vector<std::string>& defaultUrls();
    // Diagnostic logging of focus changes, switched by the ad bridge's diagnostic mode.
    bool diagnostics = false;

    int maxFailures = 10;
    float probeTimeLimit = 5;   // real seconds from the first lookup
    float recheckDelay = 15;    // while offline
    float firstCheckDelay = 0.18f;

    void awake() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;

    // Starts a check; while one is under way a second request is dropped.
    void CheckInternet();
    bool checking() const { return isRunning(checkRoutine_); }

private:
    Routine firstCheck();
    Routine check();
    RoutineHandle checkRoutine_;
};

} // namespace game
