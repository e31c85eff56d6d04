#include "content/Content.h"

#include "content/AdsLab.h"
#include "content/AnimShowcase.h"
#include "content/Boot.h"
#include "content/CombatContent.h"
#include "content/EffectTemplates.h"
#include "content/GameArt.h"
#include "content/GameLayers.h"
#include "content/GameSounds.h"
#include "content/MainMenu.h"
#include "content/Pickups.h"
#include "content/PlayingScene.h"
#include "content/Roster.h"
#include "content/Showcase.h"
#include "content/StartScene.h"
#include "menus/GameLanguage.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderServer.h"
#include "platform/runtime/Runner.h"
#include "progression/FigureCatalogue.h"
#include "progression/HandSetting.h"
#include "services/SaveTroubleNotice.h"

namespace game::content {

namespace {

// A playing scene: the arena of one control hand with the menu over it and the loading
// overlay that the first load keeps.
void buildPlayingWithMenu(bool leftHand) {
    if (leftHand) buildPlayingScene();
    else buildPlayingSceneRight();
    buildMainMenu();
    buildLoadingOverlay();
}

} // namespace

void install(Engine& engine, const RunOptions&) {
    installLayers();
    installSounds();
    FigureCatalogue::setTextLookup(GameLanguage::getText);
    engine.system<RenderServer>().sprites().addRecipes(gameSpriteRecipes());
    SaveTroubleNotice::install(engine);
    // Build order: the boot first (where ./play starts), the playing scene it loads second.
    auto& scenes = engine.scenes();
    scenes.registerScene("Boot", buildBoot);
    scenes.registerScene("MainMenu", [] { buildPlayingWithMenu(HandSetting::isLeftHand()); });
    scenes.registerScene("PlayingScene", [] { buildPlayingWithMenu(true); });
    scenes.registerScene("PlayingSceneRight", [] { buildPlayingWithMenu(false); });
    scenes.registerScene("StartScene", buildStartScene);
    scenes.registerScene("TwoPlayer", buildTwoPlayerFrame);
    scenes.registerScene("Showcase", buildShowcase);
    scenes.registerScene("AnimShowcase", buildAnimShowcase);
    scenes.registerScene("Practice", buildPractice);
    scenes.registerScene("Roster", buildRoster);
    scenes.registerScene("AdsLab", buildAdsLab);
    registerCombatTemplates();
    registerEffectTemplates();
    registerRosterTemplates();
    registerMatchTemplates();
    registerPickupTemplates();
}

} // namespace game::content
