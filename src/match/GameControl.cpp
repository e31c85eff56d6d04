#include "match/GameControl.h"

#include "platform/core/EngineStatics.h"

#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

Ref<GameControl> GameControl::gamecontrol;
bool GameControl::isLose = false;
float GameControl::CurrentIndex = 0;
bool GameControl::sinhBoss = false;
bool GameControl::KillBoss = false;
bool GameControl::isWin = false;
int GameControl::HeadshotCount = 0;

namespace {
// The level state belongs to one engine run.
[[maybe_unused]] const bool levelReset = resetWithEngine([] {
    GameControl::gamecontrol = nullptr;
    GameControl::isLose = false;
    GameControl::CurrentIndex = 0;
    GameControl::sinhBoss = false;
    GameControl::KillBoss = false;
    GameControl::isWin = false;
    GameControl::HeadshotCount = 0;
});
} // namespace

void GameControl::ChangeStatusSlider() {
    if (CurrentIndex > IndexTarget) CurrentIndex = IndexTarget;
    tiendo = IndexTarget > 0 ? CurrentIndex / IndexTarget : 1.f;
    Image* bar = CurrentTiendo.get();
    if (bar && CurrentIndex > 0) bar->fillAmount = tiendo;
    if (CurrentIndex >= IndexTarget) {
        KillBoss = true;
        sinhBoss = true;
        if (bar) bar->fillAmount = 1;
    }
}

int GameControl::GameMode() { return Prefs::getInt("GameMode", 0); }

void GameControl::setGameMode(int mode) {
    Prefs::setInt("GameMode", mode);
    Prefs::save();
}

void GameControl::ChangeSliderHealthBar() {
    float total = 0, current = 0;
    int bosses = 0;
    for (auto& b : ListBoss)
        if (StickmanArcherCharacter* c = b.get())
            if (HealthController* h = c->health.get()) {
                total += h->maximumHealth;
                current += h->currentHealth;
                ++bosses;
            }
    IndexTarget = total;
    CurrentIndex = current;
    float fill = bosses > 0 && total > 0 ? current / total : 0.f;
    if (bosses > 0) tiendo = fill;
    if (Image* bar = CurrentHealthBoss.get()) bar->fillAmount = fill;
}

void GameControl::CreateBoxingame(Vec3 position) {
    GameObject* tpl = Boxingame.get();
    if (!tpl) return;
    GameObject* box = instantiate(tpl, gameObject(), false);
    box->transform()->setPosition(position);
    Listbox.emplace_back(box);
}

void GameControl::CreateBoxBoss(Vec3 position) {
    GameObject* tpl = BoxBoss.get();
    if (!tpl) return;
    GameObject* box = instantiate(tpl, gameObject(), false);
    box->transform()->setPosition(position);
}

void GameControl::awake() { gamecontrol = this; }

void GameControl::onDestroy() {
    if (gamecontrol.get() == this) gamecontrol = nullptr;
}

} // namespace game
