/*
 * Fills in the best score when the start scene opens and passes its button presses on to the scene
 * switcher and the legacy hooks.
 */
#include "menus/StartSceneController.h"

#include "menus/GameLanguage.h"
#include "menus/MusicToggle.h"
#include "menus/SoundButtonController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "services/LegacyHooks.h"
#include "progression/Counters.h"
#include "services/SceneSwitcher.h"

namespace game {

void StartSceneController::start() {
    LegacyHooks::showAds(true);
    // A label already assigned is kept. The search by name is the fallback, and if it finds
    // nothing the score text is skipped.
    if (!BestScore)
        if (GameObject* go = GameObject::findByName("BestScore")) BestScore = go->getComponent<Text>();
    if (Text* t = BestScore.get()) t->setText(GameLanguage::getText("SSBestScore") + ": " + std::to_string(Counters::get(Counter::BestScore)));
    SoundButtonController::isSoundEnable();
}

void StartSceneController::BtnPlay() { SceneSwitcher::playingScene(); }
void StartSceneController::BtnTwoPlayer() { SceneSwitcher::twoPlayer(); }
void StartSceneController::BtnRate() { LegacyHooks::rateButton(); }
void StartSceneController::BtnMoreGame() { LegacyHooks::moreGameButton(); }

} // namespace game
