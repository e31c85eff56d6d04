#include "match/PlayingSceneController.h"

#include "platform/core/EngineStatics.h"

namespace game {

Ref<PlayingSceneController> PlayingSceneController::instance;
bool PlayingSceneController::reset = false;
bool PlayingSceneController::playing = false;
namespace {
[[maybe_unused]] const bool instanceReset = resetWithEngine(PlayingSceneController::instance);
[[maybe_unused]] const bool resetFlagReset = resetWithEngine(PlayingSceneController::reset);
[[maybe_unused]] const bool playingReset = resetWithEngine(PlayingSceneController::playing);
} // namespace

void PlayingSceneController::awake() { instance = this; }

void PlayingSceneController::onPlayerDie() { playerAlive = false; }

void PlayingSceneController::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

} // namespace game
