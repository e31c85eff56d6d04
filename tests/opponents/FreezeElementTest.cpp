// The holds placed on an enemy (ice, roots, stun) and the shield bubble's timing.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "combat/FreezeElement.h"
#include "combat/ShieldController.h"
#include "platform/anim/Animator.h"
#include "platform/resources/Resources.h"

namespace game::test {
namespace {

// Measures how long timed effects last by sampling just before and just after each limit. Holds
// are instantiated as children of a spawned enemy and observed through its freeze state, while the
// shield is added through the player and observed through its animator. Refs to the effect objects
// show when they have been destroyed.
class FreezeElementTest : public MatchTest {};

TEST_F(FreezeElementTest, IceRootsAndStunEachHoldTheEnemyForTwoSecondsThenLetItShoot) {
    openMatch(5, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnNow();
    ASSERT_NE(enemy, nullptr);
    step(2);
    for (const char* hold : {"freeze", "Recay", "Stun"}) {
        GameObject* fx = instantiate(Resources::load(hold), enemy->gameObject(), false);
        fx->setActive(true);
        Ref<GameObject> ref = fx;
        step(1);
        EXPECT_TRUE(enemy->freeze()) << hold;
        seconds(1.9f);
        EXPECT_TRUE(enemy->freeze()) << hold;
        // One frame, 1.9 s and 0.15 s add up to just over 2 s, so the hold must be over and its
        // object gone. The next hold then starts on a free enemy.
        seconds(0.15f);
        EXPECT_FALSE(enemy->freeze()) << hold << " lets go after 2 s";
        EXPECT_FALSE(ref) << hold;
    }
}

TEST_F(FreezeElementTest, EndingTwiceUnfreezesOnce) {
    openMatch(5, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnNow();
    ASSERT_NE(enemy, nullptr);
    step(2);
    int unfrozen = 0;
    enemy->onUnfreeze.add([&] { ++unfrozen; });
    GameObject* fx = instantiate(Resources::load("freeze"), enemy->gameObject(), false);
    fx->setActive(true);
    step(1);
    auto* f = fx->getComponent<FreezeElement>();
    // Two explicit endings come before the 2 s timer could act, and the 2.5 s wait then passes
    // that limit too. Whichever path ends the hold, the listener may hear of it just once.
    f->destroy();
    f->destroy();
    seconds(2.5f);
    EXPECT_EQ(unfrozen, 1);
}

TEST_F(FreezeElementTest, AFiveSecondShieldStartsFadingAtFourAndIsGoneAtFive) {
    openMatch(5, 10, 0, false);
    ASSERT_TRUE(player()->addShield(false, 5));
    step(1);
    ShieldController* s = player()->gameObject()->getComponentInChildren<ShieldController>();
    ASSERT_NE(s, nullptr);
    Ref<GameObject> bubble = s->gameObject();
    Animator* anim = bubble->getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    // The samples fall at about 3.9 s, 4.1 s and 5.1 s. At 4.1 s the bubble must still exist
    // although its show flag is already off.
    seconds(3.9f);
    EXPECT_TRUE(anim->GetBool("show"));
    seconds(0.2f);
    EXPECT_TRUE(bubble);
    EXPECT_FALSE(anim->GetBool("show")) << "fading from 4 s";
    seconds(1);
    EXPECT_FALSE(bubble) << "gone at 5 s";
}

} // namespace
} // namespace game::test
