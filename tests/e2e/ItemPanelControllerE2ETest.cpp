// A seeded level where the demo bot meets each situation an item helps with (low health, an
// armoured walker, a crowded wave, a boss) and uses that item from the panel like a finger.
#include <gtest/gtest.h>

#include "combat/MatchState.h"
#include "e2e/HeadlessGame.h"

#include <memory>

#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/FigureHolder.h"
#include "content/AutoPlayer.h"
#include "content/Content.h"
#include "content/MainMenu.h"
#include "match/MatchHud.h"
#include "match/ItemPanelController.h"
#include "match/MatchController.h"
#include "opponents/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

using Game = test::HeadlessGame;

StickmanArcherCharacter* spawnFormation(int formation) {
    WaveSpawner* s = WaveSpawner::instance();
    s->formationWeights.assign(15, 0);
    s->formationWeights[size_t(formation)] = 100;
    s->spawnStickarcher();
    GameObject* g = s->newStickmanTransform.get();
    auto* u = g ? g->getComponent<FigureHolder>() : nullptr;
    return u ? u->stickman.get() : nullptr;
}

TEST(ItemPanelE2ETest, TheBotUsesEachOfTheFourItemsOnceAndTheWalletOnlyHoldsTheCoinsItCollected) {
    Game g(11);
    PlayerLevel::set(5);
    TutorialProgress::setStep(TutorialStep::Finished);
    Inventory::get().add(ItemKind::Shield, 1 - Inventory::get().count(ItemKind::Shield));
    Inventory::get().add(ItemKind::Health, 1 - Inventory::get().count(ItemKind::Health));
    Inventory::get().add(ItemKind::SuperArrow, 1 - Inventory::get().count(ItemKind::SuperArrow));
    Inventory::get().add(ItemKind::Rainbow, 1 - Inventory::get().count(ItemKind::Rainbow));
    Wallet::get().addCoins(-Wallet::get().coins());
    ASSERT_TRUE(g.engine->scenes().loadSceneNow("PlayingScene"));
    ASSERT_TRUE(g.until(900, [] {
        MatchController* p = MatchController::instance();
        return p && p->player && ItemPanelController::instance() && MatchState::current().scoring;
    }));
    WaveSpawner* spawner = WaveSpawner::instance();
    ASSERT_NE(spawner, nullptr);
    spawner->stopAllRoutines(); // the test brings the enemies
    spawner->cancelInvoke();
    StickmanArcherCharacter* me = MatchController::instance()->player.get();
    me->immortal = true; // the enemies may hit; the test is about the items
    auto clearField = [] {
        for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
            if (c->gameObject()->layer() == GameLayers::StickmanB && c->alive()) {
                c->immortal = false;
                c->die(nullptr, {0, 0});
            }
        if (auto* s = WaveSpawner::instance()) {
            s->stopAllRoutines();
            s->cancelInvoke();
        }
    };

    // Below a third of health: a heal.
    HealthController* h = me->health.get();
    h->addHealth(-h->maximumHealth * 0.75f);
    EXPECT_TRUE(g.until(300, [] { return Inventory::get().count(ItemKind::Health) == 0; })) << "no heal";
    EXPECT_GT(h->currentHealth, h->maximumHealth * 0.25f);

    // A crowded wave: the rainbow. The enemies stand until the test clears them, so the crowd
    // lasts until the bot's next look.
    for (int i = 0; i < 4; ++i) {
        StickmanArcherCharacter* e = spawnFormation(0);
        ASSERT_NE(e, nullptr);
        e->immortal = true;
    }
    EXPECT_TRUE(g.until(400, [] { return Inventory::get().count(ItemKind::Rainbow) == 0; })) << "no rainbow";
    clearField();

    // An armoured walker: the super arrow.
    StickmanArcherCharacter* walker = spawnFormation(1);
    ASSERT_NE(walker, nullptr);
    walker->immortal = true;
    EXPECT_TRUE(g.until(400, [] { return Inventory::get().count(ItemKind::SuperArrow) == 0; })) << "no super arrow";
    clearField();

    // A boss: the shield.
    MatchState::current().bossPhase = true;
    MatchState::current().nextBossPhaseSpawnRegular = MatchState::current().nextBossPhaseSpawnBoss = false;
    ASSERT_NE(spawnFormation(0), nullptr);
    EXPECT_TRUE(g.until(600, [] { return Inventory::get().count(ItemKind::Shield) == 0; })) << "no shield";

    // Let every dropped coin land, then settle the books.
    for (int i = 0; i < 300; ++i) g.frame();
    EXPECT_EQ(Inventory::get().count(ItemKind::Health), 0);
    EXPECT_EQ(Inventory::get().count(ItemKind::SuperArrow), 0);
    EXPECT_EQ(Inventory::get().count(ItemKind::Rainbow), 0);
    EXPECT_EQ(Inventory::get().count(ItemKind::Shield), 0);
    for (int n : g.bot.itemsTapped) EXPECT_GE(n, 1);
    // Owned items cost nothing; under the price nothing can be bought; coins came only from kills.
    EXPECT_GT(MatchController::instance()->collectedCoin, 0);
    EXPECT_EQ(Wallet::get().coins(), MatchController::instance()->collectedCoin);
}

} // namespace
