// The computer archer: its hit chance, where its misses land, and when it shoots at all.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/ArrowController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherController.h"
#include "match/MatchFixture.h"
#include "opponents/ComputerBrain.h"
#include "platform/core/RectTransform.h"

using namespace game;
using T = StickmanArcherCharacter::FighterKind;

namespace {

// Checks the computer archer at two levels. The rule tests call the static functions of
// ComputerBrain with plain numbers, while the fixture tests open a match, spawn an enemy and step
// the game frame by frame. The fixture finds the brain through the parent of the character and
// counts shots by watching the last arrow of the bow change. Because decisions are timed, the
// windows in these tests follow the same sequence of wait, decision and draw, and a changed delay
// shifts what each window should contain.
TEST(ComputerArcherRules, HitChanceRisesWithModeBossAndTimeInTheMatch) {
    struct Case {
        int mode;
        bool boss;
        int seconds;
        float base;
        int lastHitDraw; // the highest draw of 1..100 that still aims to hit
    };
    // Rows sit on both sides of each step in time: in mode 0 a regular archer has 0.05 at 15 s and
    // 0.10 at 16 s. A boss row is 0.05 above the regular rate for the same mode and time, so mode
    // 1 at 10 s gives 0.15 or 0.20.
    const Case cases[] = {
        {0, false, 5, 0.05f, 3},  {0, false, 15, 0.05f, 3}, {0, false, 16, 0.10f, 6},  {0, false, 30, 0.10f, 6},
        {0, false, 31, 0.15f, 10}, {0, true, 15, 0.10f, 6},  {0, true, 16, 0.15f, 10},  {1, false, 10, 0.15f, 10},
        {1, false, 11, 0.25f, 17}, {1, false, 21, 0.35f, 23}, {1, true, 10, 0.20f, 13},  {1, true, 20, 0.30f, 20},
        {1, true, 40, 0.40f, 27},  {2, true, 40, 0.40f, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.boss ? " boss " : " regular ") << c.seconds << " s");
        float base = ComputerBrain::baseRate(c.mode, c.boss, c.seconds);
        EXPECT_FLOAT_EQ(base, c.base);
        float rate = ComputerBrain::hitRate(base);
        // The pair of checks pins the rate to one whole percent. For a base of 0.25 the last
        // hitting draw is 17, so the rate must be at least 0.17 and below 0.18.
        EXPECT_TRUE(rate * 100 >= float(c.lastHitDraw));
        EXPECT_FALSE(rate * 100 >= float(c.lastHitDraw + 1));
    }
}

// Levels 34 and 35 are the two sides of the change. The ranges are negative, like the -31 that the
// position test below passes to ask for a miss.
TEST(ComputerArcherRules, MissesComeCloserFromLevel35) {
    EXPECT_EQ(ComputerBrain::missRange(1), std::pair(-50, -31));
    EXPECT_EQ(ComputerBrain::missRange(34), std::pair(-50, -31));
    EXPECT_EQ(ComputerBrain::missRange(35), std::pair(-25, -19));
}

class ComputerArcherTest : public test::MatchTest {
protected:
    // Arrows the archer releases while the match runs for `s` seconds (arrows do not live long).
    int shotsDuring(StickmanArcherCharacter* c, float s) {
        int n = 0;
        StickmanArcherController* bow = c->archer.get();
        // The arrow already out when counting starts is the baseline, so a shot from an earlier
        // window is not counted again.
        Ref<RectTransform> last = bow ? bow->lastArrow : nullptr;
        // Adding 0.5 rounds to the nearest frame at 60 per second, so 2.2 s becomes 132 steps even
        // if the float product falls slightly short.
        for (int f = 0; f < int(s * 60 + 0.5f); ++f) {
            step();
            // A null lastArrow is passed over, so an arrow that disappears is not taken for a
            // shot. The check runs once per step, so two arrows released within one step would
            // count as one.
            if (bow && bow->lastArrow && bow->lastArrow != last) {
                ++n;
                last = bow->lastArrow;
            }
        }
        return n;
    }
    static ComputerBrain* brainOf(StickmanArcherCharacter* c) {
        // The search starts at the parent of the character, not at the character itself. A null
        // character or a missing parent gives null, which lets callers assert on the brain alone.
        GameObject* holder = c ? c->gameObject()->parent() : nullptr;
        return holder ? holder->getComponentInChildren<ComputerBrain>() : nullptr;
    }
};

TEST_F(ComputerArcherTest, AimedShotsCrossTheTargetAndMissesLandAboveOrBelowWithinTheirReach) {
    openMatch(3, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnNow();
    ASSERT_NE(enemy, nullptr);
    ComputerBrain* brain = brainOf(enemy);
    ASSERT_NE(brain, nullptr);
    GameObject* targetGo = GameObject::createRect("Target");
    RectTransform* rt = targetGo->rectTransform();
    rt->setSizeDelta({90, 200});
    rt->setAnchoredPosition({-400, -100});
    step();
    // The rect is 200 high and centred on y = -100, so its edges lie at -200 and 0.
    const float bottom = -200, top = 0, h = 200;
    // Positions are random, so each kind is drawn 200 times.
    for (int k = 0; k < 200; ++k) {
        Vec3 hit = brain->getRandomPosition(rt, 1);
        EXPECT_FLOAT_EQ(hit.x, -400);
        EXPECT_GE(hit.y, bottom - 0.01f);
        EXPECT_LE(hit.y, top + 0.01f);
        Vec3 miss = brain->getRandomPosition(rt, -31);
        bool below = miss.y < bottom, above = miss.y > top;
        EXPECT_TRUE(below || above) << miss.y;
        // A miss of -31 may land up to 31 target heights past the nearer edge, here 6200 units,
        // with half a unit allowed for rounding.
        EXPECT_LE(below ? bottom - miss.y : miss.y - top, 31 * h + 0.5f);
    }
}

TEST_F(ComputerArcherTest, TheFirstDecisionAlwaysShootsAndALostMatchStopsTheShooting) {
    openMatch(3, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnPlainArcher();
    ComputerBrain* brain = brainOf(enemy);
    ASSERT_NE(brain, nullptr);
    // 0.5 s wait, 0.3 s decision, then about a second to raise, pull and release.
    EXPECT_EQ(shotsDuring(enemy, 2.2f), 1);
    // The certain shot is spent by the first decision; later ones depend on a roll.
    EXPECT_FALSE(brain->firstShotCertain);
    MatchState::current().lost = true;
    // Lets a draw that began before the loss run out, so the four seconds counted next would show
    // only newly decided shots.
    seconds(1.5f); // the bow in hand may still go; no new decision starts one
    EXPECT_EQ(shotsDuring(enemy, 4), 0);
}

TEST_F(ComputerArcherTest, WalkersAndTheFirstLevelsBossNeverShoot) {
    struct Case {
        const char* name;
        int level;
        T type;
    };
    // The walkers are tried at level 3, where the plain archer of the other tests does shoot, so
    // their silence comes from their kind. The boss is tied to level 1.
    for (Case c : {Case{"bomb carrier", 3, T::Bomber}, Case{"armoured walker", 3, T::Armoured},
                   Case{"boss of level 1", 1, T::Boss}}) {
        SCOPED_TRACE(c.name);
        openMatch(c.level, 10, 0, false);
        StickmanArcherCharacter* enemy = spawnNow();
        ASSERT_NE(enemy, nullptr);
        enemy->kind = c.type;
        // The walking flag sits on the parent object. Clearing it keeps the figure from setting
        // off towards its rival during the five seconds watched.
        if (FigureHolder* u = enemy->gameObject()->parent()->getComponent<FigureHolder>()) u->walksToRival = false;
        EXPECT_EQ(shotsDuring(enemy, 5), 0);
    }
}

// The 0.9 s window ends about 0.1 s into the draw, after 0.5 s of waiting and 0.3 s of deciding.
// The three frozen seconds outlast the rest of that draw, so a release that was merely pending
// would show up in the count.
TEST_F(ComputerArcherTest, FreezingMidPullCancelsTheReleaseAndThawingWaitsBeforeDecidingAgain) {
    openMatch(3, 10, 0, false);
    StickmanArcherCharacter* enemy = spawnPlainArcher();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(shotsDuring(enemy, 0.9f), 0); // decided and pulling, not yet released
    enemy->setFreeze(true);
    EXPECT_EQ(shotsDuring(enemy, 3), 0);
    enemy->setFreeze(false);
    EXPECT_EQ(shotsDuring(enemy, 0.45f), 0) << "still in the 0.5 s wait";
    EXPECT_GT(shotsDuring(enemy, 4), 0); // an 85 % roll may ask for another try
}

} // namespace
