/*
 * Shows a text notice by scaling its popup up, and removes it by shrinking it or destroying the
 * object. With checkInternet off, the end of the shrink deactivates the object; with it on, the
 * object stays active and polls the connection.
 */
#include "services/NoticePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Text.h"
#include "services/NoConnectionPopup.h"

namespace game {

void NoticePanel::Show() {
    gameObject()->setActive(true);
    gameObject()->setAsLastSibling();
    if (GameObject* no = noInternetObj.get()) {
        no->setActive(checkInternet);
        if (GameObject* vfx = vfxNoInternet.get(); vfx && checkInternet) vfx->setActive(false);
    }
    if (Text* t = contentTxt.get()) t->text = content;
    if (Transform* p = popup.get()) {
        tween_.kill();
        p->setLocalScale({0, 0, 1});
        tween_ = Tweens::scale(p, 1.f, 0.5f).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(p->gameObject());
    }
}

void NoticePanel::Hide() {
    // An uncached panel goes at once, without the shrink; the destroy hook kills any running
    // tween.
    if (!canCache) {
        destroy(gameObject());
        return;
    }
    Transform* p = popup.get();
    auto finished = [self = Ref<NoticePanel>(this)] {
        NoticePanel* n = self.get();
        if (!n) return;
        if (!n->checkInternet) {
            n->gameObject()->setActive(false);
            return;
        }
        if (GameObject* vfx = n->vfxNoInternet.get()) vfx->setActive(true);
        // Stopping the earlier watch keeps a second Hide from leaving two polls running.
        n->stopRoutine(n->watch_);
        n->watch_ = n->startRoutine(n->watchConnection());
    };
    // Show and Hide drive the same scale, so a half-finished opening must stop first.
    tween_.kill();
    // With no popup there is no tween to complete, so the closing step is called directly.
    if (!p) {
        finished();
        return;
    }
    tween_ = Tweens::scale(p, 0.f, 0.25f).setEase(EaseType::InBack).setIgnoreTimeScale().setTarget(gameObject()).onComplete(finished);
}

Routine NoticePanel::watchConnection() {
    for (;;) {
        co_await WaitForSecondsRealtime(1);
        if (const auto& offline = NoConnectionPopup::hasNoInternet(); offline && offline()) {
            gameObject()->setActive(false);
            co_return;
        }
    }
}

} // namespace game
