#include "match/GameControl.h"

#include "platform/core/EngineStatics.h"

#include "platform/render/Image.h"

namespace game {

Ref<GameControl> GameControl::gamecontrol;
bool GameControl::isLose = false;
float GameControl::CurrentIndex = 0;
bool GameControl::sinhBoss = false;
bool GameControl::KillBoss = false;

namespace {
// The level state belongs to one engine run.
[[maybe_unused]] const bool levelReset = resetWithEngine([] {
    GameControl::gamecontrol = nullptr;
    GameControl::isLose = false;
    GameControl::CurrentIndex = 0;
    GameControl::sinhBoss = false;
    GameControl::KillBoss = false;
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

void GameControl::awake() { gamecontrol = this; }

void GameControl::onDestroy() {
    if (gamecontrol.get() == this) gamecontrol = nullptr;
}

} // namespace game
