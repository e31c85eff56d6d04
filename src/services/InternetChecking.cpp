/*
 * Pops up a notice when the network is unreachable and the check is switched on. Hide shrinks it
 * and, with the check on, starts a once-a-second routine that ends when the network is back.
 * Showing and hiding share one tween and one routine handle, so each stops what the other left
 * running before it starts its own.
 */
#include "services/InternetChecking.h"

#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/BridgeController.h"
#include "services/ConnectInternetManager.h"

namespace game {

Ref<InternetChecking> InternetChecking::instance;
namespace {
bool watchSaysOffline() {
    // While a bridge exists its answer is final; without one, a missing watch counts as offline.
    if (BridgeController* bridge = BridgeController::instance.get()) return bridge->HasInternet();
    auto* watch = ConnectInternetManager::instance.get();
    return !watch || !watch->isOnline;
}
} // namespace
std::function<bool()> InternetChecking::hasNoInternet = watchSaysOffline;
namespace {
[[maybe_unused]] const bool instanceReset = resetWithEngine(InternetChecking::instance);
[[maybe_unused]] const bool hookReset = resetWithEngine([] { InternetChecking::hasNoInternet = watchSaysOffline; });
} // namespace

void InternetChecking::awake() {
    if (instance && instance.get() != this) {
        destroy(gameObject());
        return;
    }
    instance = this;
    dontDestroyOnLoad(gameObject());
    // A key that was never stored reads as 1, so the check starts switched on.
    checkInternet = Prefs::getInt(statusKey, 1) != 0;
    // Finds the instance when called rather than capturing this object, so a call after its
    // destruction does nothing.
    BridgeController::setCheckInternet = [](bool on) {
        if (InternetChecking* c = instance.get()) c->checkInternet = on;
    };
}

void InternetChecking::start() {
    if (Transform* p = popup.get()) p->setLocalScale({0, 0, 1});
}

void InternetChecking::onDestroy() {
    tween_.kill();
    if (instance.id() == id()) instance.reset();
}

bool InternetChecking::shown() const {
    Transform* p = popup.get();
    // The small threshold treats a scale that is almost zero as hidden; a popup still shrinking
    // counts as shown.
    return p && p->localScale().x > 0.001f;
}

void InternetChecking::CheckInternet() {
    // An empty hook counts as online.
    const bool offline = hasNoInternet && hasNoInternet();
    Log::info("Status Internet : {} {} {}", Prefs::getInt(statusKey, 1), checkInternet, offline);
    Transform* p = popup.get();
    if (!offline || !checkInternet || !p) return;
    stopRoutine(watch_);
    tween_.kill();
    p->setLocalScale({0, 0, 1});
    // Ignores the time scale so the popup still opens while the game is paused.
    tween_ = Tweens::scale(p, 1.f, 0.5f).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(p->gameObject());
}

void InternetChecking::PressedRetryBtn() {
    Hide();
    // If still offline, this cancels the shrink and the routine Hide has just started and reopens
    // the popup from zero; otherwise the shrink runs on.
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

Routine InternetChecking::watchForNetwork() {
    for (;;) {
        co_await WaitForSecondsRealtime(1);
        if (!hasNoInternet || !hasNoInternet()) {
            tween_.kill();
            // Snaps to hidden, since the tween killed above may have stopped partway.
            if (Transform* p = popup.get()) p->setLocalScale({0, 0, 1});
            co_return;
        }
    }
}

} // namespace game
