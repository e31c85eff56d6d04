// The arena bomb: one blast at its first solid touch, who the blast catches, and that only the
// player's arrows set it off.
#include <gtest/gtest.h>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "match/MatchFixture.h"
#include "opponents/ArenaBomb.h"
#include "combat/ArrowController.h"
#include "opponents/PickupDropper.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/resources/Resources.h"
#include "util/GameLayers.h"

namespace game::test {
namespace {

// Bombs are either dropped by the scene's own dropper, to test the fall and its life, or placed by
// bombAt, where the test triggers the blast itself. The match is opened first in each test, since
// the helpers need the player and its canvas.
class ArenaBombTest : public MatchTest {
protected:
    // A bomb hanging still at `at` (world), beside the enemies' line.
    ArenaBomb* bombAt(Vec2 at) {
        GameObject* tpl = Resources::load("ItemBomb");
        GameObject* parent = player()->gameObject()->getComponentInParent<Canvas>(true)->gameObject();
        GameObject* b = instantiate(tpl, parent, false);
        b->transform()->setPosition({at, 0});
        // Without simulation the bomb neither falls nor touches anything, so a blast comes only
        // from the test's own call.
        b->getComponent<Rigidbody2D>()->setSimulated(false);
        // Activated last, once its place is set, so it never appears at the template's position.
        b->setActive(true);
        step(1);
        return b->getComponent<ArenaBomb>();
    }
    static Vec2 chest(StickmanArcherCharacter* c) { return c->transform()->position().xy(); }
    // A real arrow of one side, flying level from `from` along +x.
    ArrowController* flyingArrow(Vec2 from, int layer) {
        GameObject* parent = player()->gameObject()->getComponentInParent<Canvas>(true)->gameObject();
        GameObject* a = instantiate(Resources::load("ArrowBasic"), parent, false);
        // The layer decides whose arrow it is, so it goes on the arrow and its descendants before
        // the arrow becomes active and can hit anything.
        a->setLayer(layer);
        for (GameObject* d : a->descendantsBreadthFirst(false)) d->setLayer(layer);
        a->transform()->setPosition({from, 0});
        a->transform()->setLocalRotation(Quat::identity());
        a->setActive(true);
        auto* arrow = a->getComponent<ArrowController>();
        arrow->shot(900);
        return arrow;
    }
};

TEST_F(ArenaBombTest, ADroppedBombSinksPastEnemiesAndGroundRestsAndWaitsForThePlayersArrow) {
    openMatch(5, 10, 0, false);
    // A bomb or pickup from another dropper could get in the way of this one or its arrows.
    for (PickupDropper* other : GameObject::findObjectsOfType<PickupDropper>()) other->playing = false; // only this bomb falls
    StickmanArcherCharacter* enemy = spawnPlainArcher();
    ASSERT_NE(enemy, nullptr);
    PickupDropper* d = dropperNamed("BombSpawner");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->floor);
    GameObject* g = d->drop(d->items[0].get());
    ASSERT_NE(g, nullptr);
    // Straight over the enemy, so it falls through the figure on its way down.
    g->transform()->setPosition({chest(enemy).x, g->transform()->position().y, 0});
    // The reference turns false when the object is destroyed, so the check after the wait guards
    // the plain pointers g and b.
    Ref<GameObject> ref = g;
    auto* b = g->getComponent<ArenaBomb>();
    seconds(6);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(b->exploded) << "neither the enemy nor the ground sets it off";
    EXPECT_TRUE(enemy->alive());
    // The bomb's position is taken as its centre, so half its height down is the edge that should
    // lie within 12 units of the floor.
    float bottom = g->transform()->position().y - g->rectTransform()->rect().height * 0.5f;
    EXPECT_NEAR(bottom, d->floor->position().y, 12.f) << "it rests on the field";

    // An enemy arrow flies through it; the player's arrow blows it up.
    const Vec2 at = g->transform()->position().xy();
    ArrowController* theirs = flyingArrow(at - Vec2{150, 0}, GameLayers::ArrowB);
    seconds(0.5f);
    EXPECT_FALSE(b->exploded) << "the enemies' arrows pass it";
    // Removed before the second shot, so that the blast can only be put down to the player's
    // arrow.
    destroy(theirs->gameObject());
    flyingArrow(at - Vec2{150, 0}, GameLayers::ArrowA);
    seconds(0.5f);
    EXPECT_TRUE(b->exploded) << "the player's arrow sets it off";
}

TEST_F(ArenaBombTest, ABombNobodyShootsGoesOutWithoutABlast) {
    openMatch(5, 10, 0, false);
    PickupDropper* d = dropperNamed("BombSpawner");
    ASSERT_NE(d, nullptr);
    // Held as a reference because the bomb is expected to destroy itself during the wait.
    Ref<GameObject> g = d->drop(d->items[0].get());
    ASSERT_TRUE(g);
    auto* b = g->getComponent<ArenaBomb>();
    ASSERT_GT(b->lifeTime, 0);
    int blasts = 0;
    // Hooked up before the wait, so a blast at the very end of the bomb's life would be counted
    // too.
    b->onExplode.add([&] { ++blasts; });
    seconds(b->lifeTime + 1);
    EXPECT_FALSE(g) << "the dud clears itself";
    EXPECT_EQ(blasts, 0);
}

TEST_F(ArenaBombTest, TheBlastKillsInsideItsRadiusAndSparesWhoStandsBeyond) {
    openMatch(5, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnNow();
    ASSERT_NE(enemy, nullptr);
    step(2);
    // A bomb made only to read the radius, and cleared before the cases so that it plays no part
    // in them.
    ArenaBomb* probe = bombAt({0, 0});
    const float r = probe->blastRadius();
    EXPECT_GE(r, 80.f) << "a blast should reach past one figure";
    EXPECT_LE(r, 200.f) << "and not across the field";
    destroy(probe->gameObject());
    step(1);
    struct Case {
        float dx; // bomb centre this far beside the enemy's body line
        bool dies;
    };
    // The figure's colliders reach a little past its centre line, so the edge case sits well
    // outside the radius plus the body's half width.
    for (Case c : {Case{r * 0.5f, true}, Case{r + 120, false}}) {
        // The first case kills its enemy, so the next one needs a new spawn; a survivor would be
        // reused.
        StickmanArcherCharacter* e = livingEnemies().empty() ? spawnNow() : livingEnemies().front();
        ASSERT_NE(e, nullptr);
        step(2);
        ArenaBomb* b = bombAt(chest(e) + Vec2{c.dx, 0});
        // Called directly, so no contact is needed. It returns whether the blast caught anyone.
        // With a radius of 100, the cases stand at 50, which kills, and at 220, which spares.
        bool hit = b->calculateExplosion(nullptr);
        EXPECT_EQ(hit, c.dies) << c.dx;
        EXPECT_EQ(!e->alive(), c.dies) << c.dx;
        EXPECT_TRUE(player()->alive()) << "the player stands far away";
        destroy(b->gameObject());
        // Four seconds between cases, so the fallen enemy is out of the way before the next one is
        // chosen.
        step(4 * 60);
    }
}

TEST_F(ArenaBombTest, ABombThatCatchesABossKillsItAtOnceAndEmptiesItsBar) {
    openMatch(5, 10, 0, false);
    // Set before the spawn, because it is what makes the next enemy a boss; the assertion below
    // confirms that it did.
    MatchState::current().bossPhase = true;
    StickmanArcherCharacter* boss = spawnNow();
    ASSERT_NE(boss, nullptr);
    seconds(2);
    ASSERT_TRUE(boss->kind == StickmanArcherCharacter::FighterKind::Boss || boss->boss);
    ArenaBomb* b = bombAt(chest(boss));
    EXPECT_TRUE(b->calculateExplosion(nullptr));
    EXPECT_FALSE(boss->alive());
    // A single blast must take the boss's whole health, however much it had, and not just a share
    // of it.
    EXPECT_FLOAT_EQ(boss->health->currentHealth, 0);
}

TEST_F(ArenaBombTest, ItExplodesOnceAtItsFirstSolidContactAndIgnoresTriggers) {
    openMatch(5, 10, 0, false);
    // The contact handler is called by hand below, so the two colliders never have to meet the
    // bomb in the physics world.
    ArenaBomb* b = bombAt({0, 300});
    int blasts = 0;
    b->onExplode.add([&] { ++blasts; });
    GameObject* trig = GameObject::createRect("Sensor");
    auto* tc = trig->addComponent<BoxCollider2D>();
    tc->setIsTrigger(true);
    GameObject* solid = GameObject::createRect("Rock");
    auto* sc = solid->addComponent<BoxCollider2D>();
    // A trigger is not a solid touch, so it must neither set the bomb off nor use up its one
    // blast.
    b->onBlastContact(b->gameObject(), tc);
    EXPECT_EQ(blasts, 0);
    b->onBlastContact(b->gameObject(), sc);
    // The second contact finds the bomb already exploded and must not raise the event again.
    b->onBlastContact(b->gameObject(), sc);
    EXPECT_EQ(blasts, 1);
    EXPECT_TRUE(b->exploded);
    // Taken before the wait, since b can't be used once the bomb has destroyed itself.
    Ref<GameObject> g = b->gameObject();
    seconds(1.1f);
    EXPECT_FALSE(g) << "the spent bomb clears itself";
}

} // namespace
} // namespace game::test
