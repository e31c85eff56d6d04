#pragma once
#include <string_view>
#include <vector>

#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureHolder.h"
#include "match/MatchHud.h"
#include "match/MatchController.h"
#include "match/Tutorial.h"
#include "menus/MainMenuController.h"
#include "opponents/WaveSpawner.h"
#include "opponents/PickupDropper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TestSupport.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "support/ContentFixture.h"
#include "util/GameLayers.h"

namespace game::test {

// The playing scene on a fresh in-memory store, at a chosen level and tutorial step.
class MatchTest : public ContentTest {
protected:
    // With waves off the spawner brings nobody by itself; the test spawns.
    void openMatch(int level, int tutorial = 10, int mode = 0, bool waves = true) {
        PlayerLevel::set(float(level));
        TutorialProgress::setStep(TutorialStep(tutorial));
        MatchMode::set(mode);
        ASSERT_TRUE(engine->scenes().loadSceneNow("PlayingScene"));
        step(2);
        // The menu over the field starts the match, as its start button does.
        if (MainMenuController* menu = MainMenuController::instance()) menu->PlayGame();
        step(1);
        if (!waves && spawner()) {
            spawner()->stopAllRoutines();
            spawner()->cancelInvoke();
        }
    }
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    MatchController* match() { return MatchController::instance(); }
    WaveSpawner* spawner() { return WaveSpawner::instance(); }
    StickmanArcherCharacter* player() { return match() ? match()->player.get() : nullptr; }
    static std::vector<StickmanArcherCharacter*> livingEnemies() {
        std::vector<StickmanArcherCharacter*> out;
        for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
            if (c->gameObject()->layer() == GameLayers::StickmanB && c->alive()) out.push_back(c);
        return out;
    }
    // The arena's pickup droppers: "ItemSpawner" (crates) and "BombSpawner".
    static PickupDropper* dropperNamed(std::string_view name) {
        for (PickupDropper* d : GameObject::findObjectsOfType<PickupDropper>())
            if (d->gameObject()->name() == name) return d;
        return nullptr;
    }
    // Spawns a plain bow archer now, whatever the level's formation draw would bring.
    StickmanArcherCharacter* spawnPlainArcher() {
        spawner()->formationWeights.assign(15, 0);
        spawner()->formationWeights[0] = 100;
        return spawnNow();
    }
    // Spawns one archer now, whatever the waves are doing.
    StickmanArcherCharacter* spawnNow() {
        WaveSpawner* s = spawner();
        s->spawnStickarcher();
        GameObject* g = s->newStickmanTransform.get();
        auto* u = g ? g->getComponent<FigureHolder>() : nullptr;
        return u ? u->stickman.get() : nullptr;
    }
};

} // namespace game::test
