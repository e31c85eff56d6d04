// The arena's pickup dropper and the pickups: where they fall, who may take them and what
// taking one does.
#include <gtest/gtest.h>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "match/MatchFixture.h"
#include "opponents/DestroyEverythingController.h"
#include "opponents/HealthPickup.h"
#include "opponents/ArenaPickup.h"
#include "opponents/PickupDropper.h"
#include "combat/ShieldController.h"
#include "platform/core/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/Resources.h"
#include "progression/Counters.h"

namespace game::test {
namespace {

using PickupDropperTest = MatchTest;

// Exercises pickups from the drop to their effect. The dropper places a copy of one of its item
// templates on the top edge of its area, the pickup sinks to the floor, and a character or an
// arrow claims it through take or the trigger callback. A claim sets an owner and works once, and
// dropping depends on the scoring flag of the shared match state. The effects are read back from
// the player, the enemy or the match display.
TEST_F(PickupDropperTest, APickupAppearsWhollyInsideTheAreaOnItsTopEdgeAndOnlyWhileAMatchRuns) {
    openMatch(5, 10, 0, false);
    PickupDropper* d = dropperNamed("ItemSpawner");
    ASSERT_NE(d, nullptr);
    RectTransform* area = d->gameObject()->rectTransform();
    Rect a = area->rect();
    for (int i = 0; i < 20; ++i) {
        // The remainder cycles through the templates, so the 20 drops cover different items as
        // well as random positions.
        GameObject* p = d->drop(d->items[size_t(i) % d->items.size()].get());
        ASSERT_NE(p, nullptr);
        Vec3 at = p->transform()->localPosition();
        // The position is the centre of the pickup, so half its width must fit on either side. In
        // an area from -300 to 300, a pickup 80 wide may have its centre between -260 and 260.
        float half = p->rectTransform()->rect().width * 0.5f;
        EXPECT_GE(at.x - half, a.x - 0.01f);
        EXPECT_LE(at.x + half, a.x + a.width + 0.01f);
        // Half the height below the centre is the bottom edge, which must meet the top edge of the
        // area.
        EXPECT_NEAR(at.y - p->rectTransform()->rect().height * 0.5f, a.y + a.height, 0.01f);
        destroy(p);
    }
    // With scoring off, even a valid template yields null, so callers of drop must be ready for
    // that.
    MatchState::current().scoring = false;
    EXPECT_EQ(d->drop(d->items[0].get()), nullptr);
    EXPECT_EQ(d->drop(nullptr), nullptr);
}

TEST_F(PickupDropperTest, ADroppedPickupRestsOnTheFloorAndStopAllHoldsEveryPickup) {
    openMatch(5, 10, 0, false);
    PickupDropper* d = dropperNamed("ItemSpawner");
    GameObject* p = d->drop(d->items[0].get());
    ASSERT_NE(p, nullptr);
    float top = p->transform()->position().y;
    seconds(1);
    EXPECT_LT(p->transform()->position().y, top) << "it sinks";
    d->stopAll();
    float held = p->transform()->position().y;
    seconds(1);
    // After stopAll the height may not change at all during the second; enableAll then lets the
    // same pickup continue down.
    EXPECT_FLOAT_EQ(p->transform()->position().y, held);
    d->enableAll();
    seconds(10);
    ASSERT_TRUE(d->floor);
    float bottom = p->transform()->position().y - p->rectTransform()->rect().height * 0.5f;
    // The bottom edge, not the centre, is compared with the floor, within 12 units.
    EXPECT_NEAR(bottom, d->floor->position().y, 12.f) << "rests on the floor line";
}

TEST_F(PickupDropperTest, AHeartPickupIsClaimedOnceHealsToFullAndCountsInItsTally) {
    openMatch(5, 10, 0, false);
    GameObject* heart = instantiate(Resources::load("ItemHealth"), nullptr, false);
    heart->setActive(true);
    step(1);
    auto* item = heart->getComponent<HealthPickup>();
    ASSERT_NE(item, nullptr);
    HealthController* h = player()->health.get();
    // Taking 60 % of the maximum from a full player leaves 40 %, so the heart has something to
    // restore. A full character would be refused, as the apply check below shows.
    h->addHealth(-h->maximumHealth * 0.6f);
    const int tally = Counters::get(Counter::HealthPickedUp);
    EXPECT_TRUE(item->take(player()));
    EXPECT_FLOAT_EQ(h->currentHealth, h->maximumHealth);
    // Once taken, the pickup refuses both a new owner and a second take, even from the same
    // player.
    EXPECT_FALSE(item->setOwner(player()->gameObject())) << "already taken";
    EXPECT_FALSE(item->take(player()));
    EXPECT_FALSE(item->apply(player())) << "a full character is not healed";
    seconds(0.7f);
    // The tally is compared with its value before the claim, since it may not start at zero. It is
    // read after the refused attempts, so those must not have counted.
    EXPECT_EQ(Counters::get(Counter::HealthPickedUp), tally + 1);
}

TEST_F(PickupDropperTest, EachPickupKindDoesItsOwnThing) {
    openMatch(5, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnNow();
    ASSERT_NE(enemy, nullptr);
    step(2);
    struct Case {
        const char* tpl;
        std::function<bool()> done;
    };
    // Each entry pairs a template with a test of its visible effect. The freeze entry needs the
    // enemy spawned above, because its effect lands there and not on the player who takes the
    // item.
    const Case cases[] = {
        {"ItemBarrier", [&] { return player()->gameObject()->getComponentInChildren<ShieldController>() != nullptr; }},
        {"ItemSuperArrow", [&] { return player()->armourPiercing; }},
        {"ItemFreeze", [&] { return enemy->freeze(); }},
        {"ItemRainbow", [&] { return MatchHud::instance()->rainbowPreparing; }},
    };
    for (const Case& c : cases) {
        GameObject* g = instantiate(Resources::load(c.tpl), nullptr, false);
        g->setActive(true);
        step(1);
        auto* item = g->getComponent<ArenaPickup>();
        ASSERT_NE(item, nullptr) << c.tpl;
        // All four cases share one match, so the effect must be absent beforehand or the check
        // after taking would pass for the wrong reason.
        EXPECT_FALSE(c.done()) << c.tpl;
        EXPECT_TRUE(item->take(player())) << c.tpl;
        step(1); // a hold starts on its first frame
        EXPECT_TRUE(c.done()) << c.tpl;
    }
}

TEST_F(PickupDropperTest, ThePlayersArrowCollectsForThePlayerAndAnEnemyArrowCollectsNothing) {
    openMatch(5, 10, 0, false);
    struct Case {
        int layer;
        bool taken;
    };
    for (Case c : {Case{GameLayers::ArrowA, true}, Case{GameLayers::ArrowB, false}}) {
        // The first case leaves this flag set, and without the reset the enemy arrow would seem to
        // have collected the item.
        player()->armourPiercing = false;
        GameObject* g = instantiate(Resources::load("ItemSuperArrow"), nullptr, false);
        g->setActive(true);
        step(1);
        GameObject* arrow = GameObject::createRect("Arrow");
        arrow->setLayer(c.layer);
        auto* coll = arrow->addComponent<BoxCollider2D>();
        auto* item = g->getComponent<ArenaPickup>();
        // The trigger callback is called directly, so the result depends on the arrow's layer and
        // not on a physics overlap.
        item->onTriggerEnter2D(coll);
        EXPECT_EQ(bool(item->owner), c.taken) << c.layer;
        EXPECT_EQ(player()->armourPiercing, c.taken) << c.layer;
        destroy(arrow);
        destroy(g);
        step(1);
    }
}

TEST_F(PickupDropperTest, TheKillZoneLetsAShieldPass) {
    // The two objects are created alike except for their names, so the name decides what is
    // spared.
    EXPECT_TRUE(DestroyEverythingController::spares(GameObject::createRect("Shield")));
    EXPECT_FALSE(DestroyEverythingController::spares(GameObject::createRect("Arrow")));
}

} // namespace
} // namespace game::test
