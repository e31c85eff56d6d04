/*
 * Holds the one table of scene names and build functions, and sets up the game's content on an
 * engine. Both the name list and the scene registration walk that table, so a new row reaches both
 * at once. Installing goes through layers, sounds, names and sprite recipes before the scenes and
 * the templates.
 */
#include "content/Content.h"

#include <string>
#include <vector>

#include "content/AdsLab.h"
#include "content/AnimShowcase.h"
#include "content/Boot.h"
#include "content/CatalogueNames.h"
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
#include "content/TwoPlayerScene.h"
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

struct SceneEntry {
    const char* name;
    void (*build)();
};

// Build order: the boot first (where ./play starts), the playing scene it loads second.
const std::vector<SceneEntry>& sceneTable() {
    // Built on the first call and shared afterwards. The rows hold plain function pointers, so the
    // lambdas can't capture anything. The MainMenu row reads the hand setting when its scene is
    // built, not when it is registered, so a changed hand takes effect the next time that scene is
    // built.
    static const std::vector<SceneEntry> table = {
        {"Boot", buildBoot},
        {"MainMenu", [] { buildPlayingWithMenu(HandSetting::isLeftHand()); }},
        {"PlayingScene", [] { buildPlayingWithMenu(true); }},
        {"PlayingSceneRight", [] { buildPlayingWithMenu(false); }},
        {"StartScene", buildStartScene},
        {"TwoPlayer", buildTwoPlayer},
        {"Showcase", buildShowcase},
        {"AnimShowcase", buildAnimShowcase},
        {"Practice", buildPractice},
        {"Roster", buildRoster},
        {"AdsLab", buildAdsLab},
    };
    return table;
}

} // namespace

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& e : sceneTable()) names.emplace_back(e.name);
    return names;
}

void install(Engine& engine, const RunOptions&) {
    installLayers();
    installSounds();
    installCatalogueNames();
    engine.system<RenderServer>().sprites().addRecipes(gameSpriteRecipes());
    SaveTroubleNotice::install(engine);
    auto& scenes = engine.scenes();
    // The name and the function are handed over without building anything here, so registering
    // stays cheap however many scenes there are.
    for (const auto& [name, build] : sceneTable()) scenes.registerScene(name, build);
    registerCombatTemplates();
    registerEffectTemplates();
    registerRosterTemplates();
    registerMatchTemplates();
    registerPickupTemplates();
}

} // namespace game::content
