// The level spawner: which archer comes, where it stands, how many may live, and the boss.
#include <gtest/gtest.h>

#include <set>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "match/MatchFixture.h"
#include "opponents/WaveSpawner.h"
#include "match/RewardBox.h"
#include "opponents/LevelTuning.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"

using namespace game;
using T = StickmanArcherCharacter::FighterKind;

namespace {

// Copies the built-in weights of a level into the vector that drawFormation is called with.
std::vector<int> weightsOf(int level) {
    auto w = LevelTuning::builtIn().weights(level);
    return {w.begin(), w.end()};
}

TEST(SpawnerRules, TheDrawPicksTheFirstFormationWhoseRunningSumPassesTheDraw) {
    struct Case {
        int level, draw, previous, want;
    };
    // A previous formation of 5 differs from the results expected of a successful draw, so the
    // fallback can be told apart. Level 52's weights sum to 99: a draw of 100 passes no running
    // sum and gives back 5.
    const Case cases[] = {
        {2, 1, 5, 0},   {2, 27, 5, 0},  {2, 28, 5, 1}, // 28 ends formation 0 exactly: formation 1
        {2, 44, 5, 2},  {2, 100, 5, 13},
        {52, 99, 5, 14}, // the whole sum equals the draw: the last formation
        {52, 100, 5, 5}, // beyond the sum: the previous formation stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaveSpawner::drawFormation(weightsOf(c.level), c.draw, c.previous), c.want)
            << "level " << c.level << " draw " << c.draw;
}

TEST(SpawnerRules, TheTutorialLevelBringsTheArcherTheLessonNeeds) {
    // Indexed by tutorial step: step 3 asks for archer 12, steps 4 and 5 for archer 11, and the
    // other steps for archer 10.
    const int want[] = {10, 10, 10, 12, 11, 11, 10, 10, 10, 10, 10};
    for (int step = 0; step <= 10; ++step) EXPECT_EQ(WaveSpawner::tutorialArcher(step), want[step]) << step;
}

class SpawnerTest : public test::MatchTest {
protected:
    // A wide, empty area of its own beside the arena's, with a 40 x 100 archer to place.
    std::pair<WaveSpawner*, GameObject*> lineSpawner() {
        GameObject* area = GameObject::createRect("Area");
        // The area stays inactive while it is built, so the spawner wakes at setActive(true) with
        // its size and the archer child already in place.
        area->setActive(false);
        area->rectTransform()->setSizeDelta({1400, 200});
        GameObject* tpl = GameObject::createRect("Archer", area);
        tpl->rectTransform()->setSizeDelta({40, 100});
        tpl->addComponent<FigureHolder>();
        auto* s = area->addComponent<WaveSpawner>();
        area->setActive(true);
        // One frame passes before the spawner is handed out, so that its start has run.
        step();
        return {s, tpl};
    }
};

TEST_F(SpawnerTest, FreeSpotsNeverOverlapAndACrowdedAreaStillGivesASpot) {
    openMatch(30, 10, 0, false);
    auto [s, tpl] = lineSpawner();
    GameObject* area = tpl->parent();
    std::vector<GameObject*> placed;
    int overlapping = 0;
    for (int i = 0; i < 30; ++i) {
        Vec3 p = s->freeSpot();
        Rect r = area->rectTransform()->rect();
        // The spot is the archer's centre, so half its width of 40 must stay inside each edge: 20
        // units in from the left and, below, from the right. The 0.01 allows for float rounding.
        EXPECT_GE(p.x, r.x + 20 - 0.01f);
        EXPECT_LE(p.x, r.x + r.width - 20 + 0.01f);
        bool clash = false;
        // The new spot is tested against the archers placed before it, using the template's size
        // for the newcomer, which is not yet created.
        for (GameObject* g : placed) clash |= WaveSpawner::isOverlap(p, tpl->rectTransform(), g->rectTransform());
        if (i < 6) {
            EXPECT_FALSE(clash) << "the first few always find room";
        }
        // A bool adds as 0 or 1, so this counts the spots that touched an earlier archer. At least
        // one is expected by the end, which shows that the search returns a spot even when it
        // finds no room.
        overlapping += clash;
        GameObject* g = GameObject::createRect("Placed", area);
        g->rectTransform()->setSizeDelta({40, 100});
        g->addComponent<FigureHolder>();
        // The archer is really placed at the spot, holder included, so the next freeSpot call has
        // one more to avoid.
        g->transform()->setPosition(p);
        placed.push_back(g);
    }
    EXPECT_GT(overlapping, 0) << "thirty archers cannot all stand apart; the search gives up cleanly";
    Engine::current().instances().set(spawner());
    MatchState::current().setLevelSpawner(spawner(), spawner()); // the arena's spawner is the live one again
}

TEST_F(SpawnerTest, ACrowdedLineStillGivesTheOneSpotWhereNobodyStands) {
    openMatch(30, 10, 0, false);
    auto [s, tpl] = lineSpawner();
    GameObject* area = tpl->parent();
    // Archers every 85 units along the line, but none at x 0 and the two beside it 55 away:
    // one narrow gap that a few random tries all but never hit.
    std::vector<GameObject*> placed;
    for (float x : {-680.f, -595.f, -510.f, -425.f, -340.f, -255.f, -170.f, -55.f, 55.f, 170.f, 255.f, 340.f, 425.f,
                    510.f, 595.f, 680.f}) {
        GameObject* g = GameObject::createRect("Placed", area);
        g->rectTransform()->setSizeDelta({40, 100});
        g->addComponent<FigureHolder>();
        g->transform()->setPosition({x, 0, 0});
        placed.push_back(g);
    }
    // Fixed seeds make a failure repeatable and try the search from five different random
    // sequences. The spot found is not filled, so each seed meets the same line of archers.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::global().seed(seed);
        Vec3 p = s->freeSpot();
        bool clash = false;
        for (GameObject* g : placed) clash |= WaveSpawner::isOverlap(p, tpl->rectTransform(), g->rectTransform());
        EXPECT_FALSE(clash) << "seed " << seed << ": placed at " << p.x << ", inside another archer";
    }
    Engine::current().instances().set(spawner());
    MatchState::current().setLevelSpawner(spawner(), spawner());
}

TEST_F(SpawnerTest, TheBossPhaseBringsTheLevelsBossOrWhatASkillAskedFor) {
    openMatch(3, 10, 0, false);
    WaveSpawner* s = spawner();
    // With the phase on and no request pending, nextArcherId gives bossId. The two requests below
    // override it, each in its own way.
    MatchState::current().bossPhase = true;
    s->bossId = 17;
    EXPECT_EQ(s->nextArcherId(), 17);
    // A request for a regular beats the boss for one call, which gives an id from 10 to 12 and
    // clears the flag. Without the clearing, the draws further down would bring regulars too.
    MatchState::current().nextBossPhaseSpawnRegular = true;
    int regular = s->nextArcherId();
    EXPECT_GE(regular, 10);
    EXPECT_LE(regular, 12);
    EXPECT_FALSE(MatchState::current().nextBossPhaseSpawnRegular) << "one regular per request";
    MatchState::current().nextBossPhaseSpawnBoss = true;
    // The set is sorted, so its first and last elements are the lowest and highest id drawn. The
    // flag is set once for 300 calls: if one call used it up, the other 299 would give 17 and the
    // two ends could not be 14 and 22.
    std::set<int> bosses;
    for (int i = 0; i < 300; ++i) bosses.insert(s->nextArcherId());
    EXPECT_EQ(*bosses.begin(), 14);
    EXPECT_EQ(*bosses.rbegin(), 22);
}

TEST_F(SpawnerTest, AWaveStaysAwayWhileTheLevelsCapIsFull) {
    openMatch(5, 10, 0, false);
    for (PickupDropper* d : GameObject::findObjectsOfType<PickupDropper>()) d->playing = false; // no bomb thins them out
    for (int i = 0; i < 3; ++i) ASSERT_NE(spawnPlainArcher(), nullptr); // archers that stay where they stand
    spawner()->cancelInvoke(); // no group members pending
    ASSERT_EQ(WaveSpawner::livingRegulars(), 3);
    spawner()->startWaves();
    seconds(12); // both waves of the routine have come and gone
    EXPECT_EQ(WaveSpawner::livingRegulars(), 3);
    // wavesStarted counts a wave even when the cap keeps its archers out: two waves have started
    // here, yet the living are still the three placed by hand.
    EXPECT_EQ(spawner()->wavesStarted, 2);
}

TEST_F(SpawnerTest, OnePlayCoroBringsTwoWavesAndThenWaitsForTheFieldToEmpty) {
    openMatch(30, 10, 0, false);
    WaveSpawner* s = spawner();
    s->formationWeights.assign(15, 0);
    s->formationWeights[0] = 100; // single archers, so every spawn is a wave
    s->startWaves();
    // The checks follow one timeline: one archer at 1.2 seconds, the second by 6.2, and still two
    // at 21.2.
    seconds(1.2f);
    EXPECT_EQ(WaveSpawner::livingRegulars(), 1);
    seconds(5);
    EXPECT_EQ(WaveSpawner::livingRegulars(), 2);
    seconds(15);
    EXPECT_EQ(WaveSpawner::livingRegulars(), 2) << "no third wave while two live";
    auto enemies = livingEnemies();
    ASSERT_EQ(enemies.size(), 2u);
    // The field need not be empty for the waves to resume. Going from two archers to one is
    // enough, and a newcomer makes it two again within 1.2 seconds.
    enemies[0]->die(nullptr, {0, 0}); // one left: the spawner starts its waves again
    seconds(1.2f);
    EXPECT_EQ(WaveSpawner::livingRegulars(), 2);
}

TEST_F(SpawnerTest, WalkersComeInAtTheirOwnLinesAndWalkAtThePlayer) {
    openMatch(30, 10, 0, false);
    WaveSpawner* s = spawner();
    struct Case {
        int formation;
        T type;
        float xMin, xMax, y;
    };
    // Bombers are expected at x 300 to 349 on the line y -70, armoured walkers at x 50 to 299 on y
    // -75. The x ranges do not meet, so a mix-up of the two would show.
    for (Case c : {Case{2, T::Bomber, 300, 349, -70}, Case{1, T::Armoured, 50, 299, -75}}) {
        // Five spawns of each kind, because x may fall anywhere in its range while y is fixed.
        for (int k = 0; k < 5; ++k) {
            s->formationWeights.assign(15, 0);
            s->formationWeights[size_t(c.formation)] = 100;
            StickmanArcherCharacter* w = spawnNow();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->kind, c.type);
            // The figure hangs under a holder, and it is the holder that is placed and walks. Its
            // local position is read here because the expected lines are relative to the holder's
            // parent.
            GameObject* holder = w->gameObject()->parent();
            Vec3 p = holder->transform()->localPosition();
            EXPECT_GE(p.x, c.xMin);
            EXPECT_LE(p.x, c.xMax);
            EXPECT_FLOAT_EQ(p.y, c.y);
            EXPECT_TRUE(holder->getComponent<FigureHolder>()->walksToRival);
        }
    }
    // The same walker is sampled before and after half a second. Its x must fall, since walking at
    // the player means moving left.
    float before = MatchState::current().regulars.front()->gameObject()->parent()->transform()->position().x;
    seconds(0.5f);
    EXPECT_LT(MatchState::current().regulars.front()->gameObject()->parent()->transform()->position().x, before);
}

TEST_F(SpawnerTest, OnlyTheLastBossesDeathWinsAndTheRestOfTheFieldFallsWithIt) {
    openMatch(3, 10, 0, false);
    StickmanArcherCharacter* regular = spawnNow();
    ASSERT_NE(regular, nullptr);
    MatchState::current().bossPhase = true;
    StickmanArcherCharacter* boss1 = spawnNow();
    // Cleared by hand so that the next spawnNow can bring a second boss while the first still
    // lives.
    MatchState::current().spawnBlocked = false; // a skill calls a second boss
    StickmanArcherCharacter* boss2 = spawnNow();
    ASSERT_TRUE(boss1 && boss2);
    ASSERT_EQ(MatchState::current().bosses.size(), 2u);
    // With two bosses on the field, the first death must change nothing: no win, and the regular
    // lives on. Only after the second are both expected to turn.
    boss1->die(nullptr, {0, 0});
    step();
    EXPECT_FALSE(MatchState::current().won);
    EXPECT_TRUE(regular->alive());
    boss2->die(nullptr, {0, 0});
    step();
    EXPECT_TRUE(MatchState::current().won);
    EXPECT_FALSE(regular->alive()) << "the remaining enemies die on a win";
    EXPECT_TRUE(MatchState::current().regulars.empty());
    bool chest = false;
    // Other reward boxes may lie about, so the flags are joined and a single boss chest is enough.
    for (auto* b : GameObject::findObjectsOfType<RewardBox>()) chest |= b->bossChest;
    EXPECT_TRUE(chest) << "the boss chest drops";
}

} // namespace
