#include "services/LoadingOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/TutorialProgress.h"
#include "services/CrossPromotion.h"
#include "services/ClickSoundPlayer.h"
#include "services/MenuLink.h"

namespace game {

void LoadingOverlay::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    dontDestroyOnLoad(gameObject());
    if (Button* b = ButtonTapToPlay.get())
        b->onClick.add([self = Ref<LoadingOverlay>(this)] {
            if (self && !self->dismissed) self->BtnTapToPlay();
        });
}

void LoadingOverlay::start() {
    if (instance() == this) startRoutine(autoTap());
}

void LoadingOverlay::onDestroy() {
    Engine::current().instances().release(this);
}

Routine LoadingOverlay::autoTap() {
    co_await WaitForSeconds(autoTapDelay);
    if (!dismissed) BtnTapToPlay();
}

void LoadingOverlay::BtnTapToPlay() {
    dismissed = true;
    // A first start goes straight into the tutorial's match, where the scene has a tutorial to
    // run; without one the step could never reach its end and the menu would never show.
    if (TutorialProgress::step() == TutorialStep::FirstShot)
        if (MenuLink* menu = MenuLink::instance()) menu->startTutorialMatch();
    if (GameObject* panel = PanelLoading.get()) panel->setActive(false);
    if (ClickSoundPlayer* sound = ClickSoundPlayer::instance()) sound->PlaySoundButton();
    // After the tutorial the menu may carry the promoted game's icon (hidden unless it has links).
    if (TutorialProgress::finished())
        if (CrossManager* cross = CrossManager::instance()) {
            cross->PressedCloseVideo();
            cross->StopCoro();
            cross->ShowIcon();
        }
}

} // namespace game
