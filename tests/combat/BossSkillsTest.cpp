// Bosses from level 11 on: the skill rates by level, the roll, and what each skill does in a
// match.
#include <gtest/gtest.h>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "match/MatchFixture.h"
#include "combat/ShieldController.h"
#include "platform/render/Canvas.h"
#include "progression/PlayerLevel.h"

namespace game::test {
namespace {

class BossSkillsTest : public MatchTest {
protected:
    StickmanArcherCharacter* bossAt(int level) {
        openMatch(level, 10, 0, false);
        MatchState::current().bossPhase = true;
        spawner()->bossId = 14; // a regular boss, whichever the ladder holds for this level
        StickmanArcherCharacter* b = spawnNow();
        seconds(2);
        return b;
    }
};

TEST_F(BossSkillsTest, TheRollChoosesASkillOnlyInsideItsWindow) {
    StickmanArcherCharacter* b = bossAt(20);
    ASSERT_NE(b, nullptr);
    struct Case {
        float level;
        bool top;
        int d;
        int skill; // bossSkill afterwards; -1: left as it was
    };
    const Case cases[] = {
        {20, false, 0, 1},   {20, false, 1, 1},   {20, false, 2, 10}, // tile = 0.01
        {20, false, 21, -1},                                          // no teleport under 30
        {20, false, 70, -1}, {20, false, 90, -1},                     // summoning bosses: top bosses only
        {60, false, 41, 3},  {60, false, 42, 10},                     // summonRegularRate = 0.0185
        {200, false, 3, 1},  {200, false, 4, 10},                     // tile = 0.0325
        {200, false, 21, 2}, {200, false, 22, 10},                    // teleportRate = 0.0175
        {200, true, 61, 4},  {200, true, 62, 10},                     // summonBossRate = 0.015
        {200, true, 83, 5},  {200, true, 84, 10},                     // randomBossRate = 0.0325
    };
    for (const Case& c : cases) {
        PlayerLevel::set(c.level);
        b->chiefBoss = c.top;
        b->skillChosen = false;
        b->bossSkill = 7; // a marker: what the roll leaves alone stays 7
        b->rollBossSkill(c.d);
        EXPECT_EQ(b->bossSkill, c.skill < 0 ? 7 : c.skill) << c.level << " " << c.top << " d=" << c.d;
        EXPECT_EQ(b->skillChosen, c.skill > 0 && c.skill != 10) << c.level << " d=" << c.d;
    }
    // A skill already chosen this turn blocks every row.
    b->skillChosen = true;
    b->bossSkill = 7;
    b->rollBossSkill(0);
    EXPECT_EQ(b->bossSkill, 7);
    // Rates outside their bands keep their last value.
    b->chiefBoss = false;
    PlayerLevel::set(20);
    b->teleportRate = 0.5f;
    b->updateSkillRates(20);
    EXPECT_FLOAT_EQ(b->healRate, 0.01f);
    EXPECT_FLOAT_EQ(b->teleportRate, 0.5f);
}

TEST_F(BossSkillsTest, EachSkillDoesItsOwnThingAndNothingHappensUpToLevelTen) {
    StickmanArcherCharacter* b = bossAt(10);
    ASSERT_NE(b, nullptr);
    b->chiefBoss = true;
    b->useBossSkill(0);
    EXPECT_EQ(b->bossSkill, 0) << "level 10: no skills at all";
    EXPECT_FALSE(b->skillChosen);

    b = bossAt(60);
    ASSERT_NE(b, nullptr);
    // 1: a shield or a full heal.
    b->health->addHealth(-b->health->maximumHealth / 2);
    b->useBossSkill(0);
    EXPECT_TRUE(b->skillChosen);
    EXPECT_EQ(b->bossSkill, 10);
    step(1);
    const bool shielded = b->gameObject()->getComponentInChildren<ShieldController>() != nullptr;
    EXPECT_TRUE(shielded || b->health->currentHealth == b->health->maximumHealth);
    b->skillChosen = false;

    // 2: a blink and a new spot; a later roll that changes nothing does not move it again.
    GameObject* holder = b->gameObject()->parent();
    const Vec3 before = holder->transform()->position();
    b->useBossSkill(21);
    EXPECT_EQ(b->bossSkill, 2);
    EXPECT_NE(holder->transform()->position(), before) << "teleported";
    GameObject* blink = GameObject::findByName("EfxBlink"); // the active copy; the template sleeps
    ASSERT_NE(blink, nullptr) << "the blink effect";
    EXPECT_EQ(Canvas::of(blink), Canvas::of(b->gameObject())) << "drawn with the field";
    EXPECT_EQ(blink->parent(), Canvas::of(b->gameObject())->gameObject()) << "over it, not under the backdrop";
    EXPECT_EQ(blink->transform()->position(), before + (b->transform()->position() - holder->transform()->position()))
        << "where the boss stood";
    b->skillChosen = false;
    const Vec3 there = holder->transform()->position();
    b->useBossSkill(70); // a normal boss: the summoning rows leave everything as it was
    EXPECT_EQ(b->bossSkill, 2);
    EXPECT_EQ(holder->transform()->position(), there);

    // 3: a regular minion, unless four are up already.
    const size_t regulars = MatchState::current().regulars.size();
    b->skillChosen = false;
    b->useBossSkill(41);
    step(2);
    EXPECT_EQ(b->bossSkill, 10);
    EXPECT_EQ(MatchState::current().regulars.size(), regulars + 1);
    for (int i = 0; i < 8 && MatchState::current().regulars.size() < 4; ++i) {
        MatchState::current().nextBossPhaseSpawnRegular = true; // a regular one, not another boss
        MatchState::current().spawnBlocked = false;
        spawnNow();
        step(2);
    }
    ASSERT_GE(MatchState::current().regulars.size(), 4u);
    const size_t full = MatchState::current().regulars.size();
    b->skillChosen = false;
    b->useBossSkill(41);
    step(2);
    EXPECT_EQ(b->bossSkill, 10);
    EXPECT_EQ(MatchState::current().regulars.size(), full) << "four are enough";
}

} // namespace
} // namespace game::test
