/*
 * Draws a background card from the stored unlock and equip state, and changes that state once a
 * rewarded video has paid. Equip asks for the video and its callback runs equipped(), which stores
 * the choice first and redraws afterwards, because the redraw reads what was stored.
 */
#include "menus/BGControl.h"

#include "menus/MainMenuController.h"
#include "menus/MusicToggle.h"
#include "platform/core/GameObject.h"
#include "progression/ArcherUpgrades.h"
#include "progression/Counters.h"
#include "services/AdBridge.h"

namespace game {

void BGControl::refresh() {
    const bool on = Backgrounds::chosen() == ID;
    if (GameObject* g = BtnEquiped.get()) g->setActive(on);
    if (GameObject* g = BtnEquip.get()) g->setActive(!on);
    if (GameObject* g = lockMark.get()) g->setActive(!Backgrounds::unlocked(ID));
}

void BGControl::refreshAll() {
    for (BGControl* c : GameObject::findObjectsOfType<BGControl>()) c->refresh();
}

void BGControl::Equip() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
    AdBridge* bridge = AdBridge::instance();
    if (!bridge) return;
    // The callback can come after this card is gone, so it holds a Ref and checks it instead of
    // using a raw this.
    Ref<BGControl> self = this;
    bridge->ShowRewarded(placement, [self] {
        if (BGControl* c = self.get()) c->equipped();
    });
}

void BGControl::UnlockBG() {
    Backgrounds::unlock(ID);
    refresh();
    Equip();
}

void BGControl::equipped() {
    Backgrounds::unlock(ID);
    Backgrounds::equip(ID);
    if (MainMenuController* m = MainMenuController::instance()) m->ChangeBG();
    Counters::raise(Counter::DailyVideosWatched);
    Counters::raise(Counter::AchievementVideosWatched);
    refreshAll();
}

} // namespace game
