#include "content/Content.h"

#include "content/AdsLab.h"
#include "content/AnimShowcase.h"
#include "content/CombatContent.h"
#include "content/EffectTemplates.h"
#include "content/GameArt.h"
#include "content/GameSounds.h"
#include "content/PlayingScene.h"
#include "content/Roster.h"
#include "content/Showcase.h"
#include "menus/GameLanguage.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderServer.h"
#include "platform/runtime/Runner.h"
#include "progression/WeaponPref.h"

namespace game::content {

void install(Engine& engine, const RunOptions&) {
    installSounds();
    WeaponPref::setTextLookup(GameLanguage::getText);
    engine.system<RenderServer>().sprites().addRecipes(gameSpriteRecipes());
    // Build order: the first scene is where ./play starts.
    engine.scenes().registerScene("Showcase", buildShowcase);
    engine.scenes().registerScene("AnimShowcase", buildAnimShowcase);
    engine.scenes().registerScene("Practice", buildPractice);
    engine.scenes().registerScene("PlayingScene", buildPlayingScene);
    engine.scenes().registerScene("PlayingSceneRight", buildPlayingSceneRight);
    engine.scenes().registerScene("Roster", buildRoster);
    engine.scenes().registerScene("AdsLab", buildAdsLab);
    registerCombatTemplates();
    registerEffectTemplates();
    registerRosterTemplates();
    registerMatchTemplates();
}

} // namespace game::content
