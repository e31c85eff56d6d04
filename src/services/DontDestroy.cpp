#include "services/DontDestroy.h"

#include "match/Tutorial.h"
#include "menus/MenuControl.h"
#include "menus/SettingMusicButton.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

Ref<DontDestroy> DontDestroy::Dontdestroy;
namespace {
[[maybe_unused]] const bool instanceReset = resetWithEngine(DontDestroy::Dontdestroy);
} // namespace

void DontDestroy::awake() {
    if (Dontdestroy && Dontdestroy.get() != this) {
        destroy(gameObject());
        return;
    }
    Dontdestroy = this;
    dontDestroyOnLoad(gameObject());
    if (Button* b = ButtonTaptoPlay.get())
        b->onClick.add([self = Ref<DontDestroy>(this)] {
            if (self && !self->HideLoading) self->BtnTaptoPlay();
        });
}

void DontDestroy::start() {
    if (Dontdestroy.get() == this) startRoutine(autoTap());
}

void DontDestroy::onDestroy() {
    if (Dontdestroy.id() == id()) Dontdestroy.reset();
}

Routine DontDestroy::autoTap() {
    co_await WaitForSeconds(autoTapDelay);
    if (!HideLoading) BtnTaptoPlay();
}

void DontDestroy::BtnTaptoPlay() {
    HideLoading = true;
    // A first start goes straight into the tutorial's match, where the scene has a tutorial to
    // run; without one the step could never reach its end and the menu would never show.
    Tutorial* tut = Tutorial::instance();
    if (Tutorial::IntTutorial() == 0 && tut)
        if (MenuControl* menu = MenuControl::instance()) {
            menu->BtnStartGame();
            menu->BtnNormalMode();
            tut->StartTut(0);
        }
    if (GameObject* panel = PanelLoading.get()) panel->setActive(false);
    if (SettingMusicButton* sound = SettingMusicButton::Sound.get()) sound->PlaySoundButton();
}

} // namespace game
