/*
 * Shows a popup when the network is reported missing and takes it away when it returns. The
 * popup's scale serves as its visibility: CheckInternet grows it from 0, Hide shrinks it, and
 * after Hide a routine keeps polling. Showing and hiding share one tween, so each kills the
 * previous one first.
 */
#include "services/InternetChecking.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/BridgeController.h"
#include "services/ConnectInternetManager.h"

namespace game {

namespace {
bool watchSaysOffline() {
    if (BridgeController* bridge = BridgeController::instance()) return bridge->HasInternet();
    auto* watch = ConnectInternetManager::instance();
    return !watch || !watch->isOnline;
}

// Kept per engine, so a replaced question lasts only as long as that engine.
struct OfflineAnswer : EngineSystem {
    std::function<bool()> hasNoInternet = watchSaysOffline;
};

bool offline() {
    const auto& ask = InternetChecking::hasNoInternet();
    // An empty function counts as not offline.
    return ask && ask();
}
} // namespace

std::function<bool()>& InternetChecking::hasNoInternet() { return Engine::current().system<OfflineAnswer>().hasNoInternet; }

void InternetChecking::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    dontDestroyOnLoad(gameObject());
    checkInternet = Prefs::getInt(statusKey, 1) != 0;
}

void InternetChecking::start() {
    if (Transform* p = popup.get()) p->setLocalScale({0, 0, 1});
}

void InternetChecking::onDestroy() {
    tween_.kill();
    Engine::current().instances().release(this);
}

bool InternetChecking::shown() const {
    Transform* p = popup.get();
    // The small threshold treats the tail of the shrinking tween as hidden.
    return p && p->localScale().x > 0.001f;
}

void InternetChecking::CheckInternet() {
    const bool noInternet = offline();
    Log::info("Status Internet : {} {} {}", Prefs::getInt(statusKey, 1), checkInternet, noInternet);
    Transform* p = popup.get();
    if (!noInternet || !checkInternet || !p) return;
    // The watch must stop before the popup grows, or it could snap it back to 0.
    stopRoutine(watch_);
    tween_.kill();
    p->setLocalScale({0, 0, 1});
    tween_ = Tweens::scale(p, 1.f, 0.5f).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(p->gameObject());
}

// Hide starts shrinking and polling; if offline() is still true, CheckInternet cancels both and
// the popup grows again from 0.
void InternetChecking::PressedRetryBtn() {
    Hide();
    CheckInternet();
}

void InternetChecking::Hide() {
    Transform* p = popup.get();
    if (!p) return;
    tween_.kill();
    tween_ = Tweens::scale(p, 0.f, 0.25f).setEase(EaseType::InBack).setIgnoreTimeScale().setTarget(p->gameObject());
    if (checkInternet) {
        stopRoutine(watch_);
        watch_ = startRoutine(watchForNetwork());
    }
}

// Polls once per real second, so a paused game is covered too.
Routine InternetChecking::watchForNetwork() {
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
