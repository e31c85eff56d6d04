/*
 * Each named load first drops unused assets and built templates, then asks the engine for the
 * scene.
 */
#include "services/SceneSwitcher.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "progression/HandSetting.h"

namespace game {

void SceneSwitcher::freeMemory() {
    Resources::unloadUnusedAssets();
    Engine::current().templates().clearBuilt();
}

// The hand setting is read on each call, so a changed hand takes effect at the next call, while
// resetCurrentScene() keeps the active scene's side.
void SceneSwitcher::playingScene() {
    freeMemory();
    Engine::current().scenes().loadScene(HandSetting::isLeftHand() ? leftHandScene : rightHandScene);
}

void SceneSwitcher::startMenu() {
    freeMemory();
    Engine::current().scenes().loadScene(startScene);
}

void SceneSwitcher::twoPlayer() {
    freeMemory();
    Engine::current().scenes().loadScene(duelScene);
}

void SceneSwitcher::resetCurrentScene() {
    auto& scenes = Engine::current().scenes();
    scenes.loadScene(scenes.activeScene().buildIndex);
}

} // namespace game
