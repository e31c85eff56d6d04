/*
 * Raises a popup by scale when the network is found unreachable, and shrinks it again on request.
 * CheckInternet acts only when the answer is offline, the check is switched on and the popup
 * exists. Hide starts a once-a-second watch that sets the scale to zero and ends when the network
 * is back. Both share one tween and one watch handle, so each stops the old one before starting
 * its own.
 */
#include "services/NoConnectionPopup.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/AdBridge.h"
#include "services/ConnectivityWatch.h"

namespace game {

namespace {
// With neither a bridge nor a watch, the answer is offline.
bool watchSaysOffline() {
    if (AdBridge* bridge = AdBridge::instance()) return bridge->isOffline();
    auto* watch = ConnectivityWatch::instance();
    return !watch || !watch->isOnline;
}

struct OfflineAnswer : EngineSystem {
    std::function<bool()> hasNoInternet = watchSaysOffline;
};

// An empty function counts as online, so clearing the answer keeps the popup away.
bool offline() {
    const auto& ask = NoConnectionPopup::hasNoInternet();
    return ask && ask();
}
} // namespace

std::function<bool()>& NoConnectionPopup::hasNoInternet() { return Engine::current().system<OfflineAnswer>().hasNoInternet; }

void NoConnectionPopup::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    dontDestroyOnLoad(gameObject());
    // A missing key reads as 1, so the check is on by default.
    checkInternet = Prefs::getInt(statusKey, 1) != 0;
}

void NoConnectionPopup::start() {
    if (Transform* p = popup.get()) p->setLocalScale({0, 0, 1});
}

void NoConnectionPopup::onDestroy() {
    tween_.kill();
    Engine::current().instances().release(this);
}

// The small threshold treats a scale that is nearly zero as hidden; a popup still shrinking counts
// as shown.
bool NoConnectionPopup::shown() const {
    Transform* p = popup.get();
    return p && p->localScale().x > 0.001f;
}

void NoConnectionPopup::CheckInternet() {
    const bool noInternet = offline();
    Log::info("Status Internet : {} {} {}", Prefs::getInt(statusKey, 1), checkInternet, noInternet);
    Transform* p = popup.get();
    if (!noInternet || !checkInternet || !p) return;
    // A watch left from an earlier Hide would kill the new tween and collapse the popup.
    stopRoutine(watch_);
    tween_.kill();
    p->setLocalScale({0, 0, 1});
    tween_ = Tweens::scale(p, 1.f, 0.5f).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(p->gameObject());
}

// Still offline, the notice stays dismissed until the next screen asks again: shown again at once
// it would sit over the game's own buttons for as long as the network is away.
void NoConnectionPopup::PressedRetryBtn() {
    Hide();
    if (offline()) Log::info("Still no connection; the notice waits for the next check");
}

void NoConnectionPopup::Hide() {
    Transform* p = popup.get();
    if (!p) return;
    tween_.kill();
    tween_ = Tweens::scale(p, 0.f, 0.25f).setEase(EaseType::InBack).setIgnoreTimeScale().setTarget(p->gameObject());
    if (checkInternet) {
        stopRoutine(watch_);
        watch_ = startRoutine(watchForNetwork());
    }
}

Routine NoConnectionPopup::watchForNetwork() {
    for (;;) {
        co_await WaitForSecondsRealtime(1);
        if (!offline()) {
            tween_.kill();
            if (Transform* p = popup.get()) p->setLocalScale({0, 0, 1});
            co_return;
        }
    }
}

} // namespace game
