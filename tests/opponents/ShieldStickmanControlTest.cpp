// The armoured walker's steel shield: one arrow breaks it in normal mode, two in challenge.
#include <gtest/gtest.h>

#include "match/MatchFixture.h"
#include "opponents/ShieldStickmanControl.h"
#include "platform/physics/Rigidbody2D.h"

namespace game::test {
namespace {

class CarriedShieldTest : public MatchTest {};

TEST_F(CarriedShieldTest, TheShieldBreaksAtTheFirstHitInNormalModeAndTheSecondInChallenge) {
    for (int mode : {0, 1}) {
        openMatch(5, 10, mode, false);
        WaveSpawner* s = spawner();
        // Zeroing the fifteen weights and giving formation 1 all 100 makes its running sum the
        // first that can pass a draw, so the spawn is the armoured one.
        s->formationWeights.assign(15, 0);
        s->formationWeights[1] = 100; // the armoured walker
        StickmanArcherCharacter* walker = spawnNow();
        ASSERT_NE(walker, nullptr);
        step(2);
        auto* steel = walker->gameObject()->getComponentInChildren<ShieldStickmanControl>(true);
        ASSERT_NE(steel, nullptr) << "mode " << mode;
        EXPECT_EQ(steel->hitsLeft, mode == 0 ? 1 : 2);
        // The starting count is copied because the hits lower hitsLeft. Tested against the live
        // field, challenge mode would stop after one hit: 2 becomes 1, and h = 2 is no longer
        // within it.
        const int hitsToBreak = steel->hitsLeft;
        for (int h = 1; h <= hitsToBreak; ++h) {
            // Checked before each hit, so challenge mode also proves that the first of two hits
            // leaves the shield on its walker.
            EXPECT_EQ(steel->gameObject()->getComponentInParent<StickmanArcherCharacter>(true), walker) << "holds before hit " << h;
            steel->beHit(1);
        }
        EXPECT_LE(steel->hitsLeft, 0);
        EXPECT_EQ(steel->gameObject()->parent(), MatchHud::instance()->gameObject()) << "falls away";
        Rigidbody2D* rb = steel->body.get();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    }
}

} // namespace
} // namespace game::test
