/*
 * Loads scenes by name after freeing unused assets and built templates; the stored hand chooses
 * between the two playing scenes.
 */
#include "services/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "progression/HandSetting.h"

namespace game::Dask {

void SceneManager::freeMemory() {
    Resources::unloadUnusedAssets();
    Engine::current().templates().clearBuilt();
}

void SceneManager::playingScene() {
    freeMemory();
    Engine::current().scenes().loadScene(HandSetting::isLeftHand() ? leftHandScene : rightHandScene);
}

void SceneManager::startMenu() {
    freeMemory();
    Engine::current().scenes().loadScene(startScene);
}

void SceneManager::twoPlayer() {
    freeMemory();
    Engine::current().scenes().loadScene(duelScene);
}

// Skips freeMemory() and reloads by build index, so whatever scene is active starts again without
// its name being known here.
void SceneManager::resetCurrentScene() {
    auto& scenes = Engine::current().scenes();
    scenes.loadScene(scenes.activeScene().buildIndex);
}

} // namespace game::Dask
