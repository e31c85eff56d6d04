#include "match/GameControl.h"

namespace game {

Ref<GameControl> GameControl::gamecontrol;
bool GameControl::isLose = false;
int GameControl::CurrentIndex = 0;
bool GameControl::sinhBoss = false;

void GameControl::awake() { gamecontrol = this; }

void GameControl::onDestroy() {
    if (gamecontrol.get() == this) gamecontrol = nullptr;
}

} // namespace game
