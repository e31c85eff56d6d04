/*
 * Holds the null-tolerant helpers that reward panels share, so a missing object, menu or sound
 * player makes a call do less instead of failing.
 */
#include "menus/DailyRewardsKit.h"

#include "menus/MainMenuController.h"
#include "menus/MusicToggle.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTween.h"
#include "progression/Wallet.h"
#include "services/ScreenTexts.h"

namespace game::daily {

void show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}

void replayTweens(GameObject* go) {
    if (!go) return;
    for (TweenPosition* t : go->getComponents<TweenPosition>()) t->restart();
    for (TweenScale* t : go->getComponents<TweenScale>()) t->restart();
}

void clickSound() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}

// One call takes just one of the two paths, so a new path must credit the wallet itself or leave
// that to the menu.
void payCoins(int coins) {
    if (MainMenuController* m = MainMenuController::instance()) m->payCoins(coins);
    else Wallet::get().addCoins(coins);
}

std::string coinsText(int amount) { return ScreenTexts::get().format("DailyCoins", {std::to_string(amount)}); }

std::string countText(int amount) { return ScreenTexts::get().format("DailyCount", {std::to_string(amount)}); }

// This only locks. LuckySpin calls it from each update, so the lock is renewed for as long as that
// panel runs.
void holdStart() {
    if (MainMenuController* m = MainMenuController::instance())
        if (Button* b = m->BoxBtnStart.get()) b->interactable = false;
}

} // namespace game::daily
