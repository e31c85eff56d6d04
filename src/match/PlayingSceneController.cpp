#include "match/PlayingSceneController.h"

namespace game {

Ref<PlayingSceneController> PlayingSceneController::instance;
bool PlayingSceneController::reset = false;

void PlayingSceneController::awake() { instance = this; }

void PlayingSceneController::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

} // namespace game
