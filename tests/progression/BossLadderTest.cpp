// The boss ladder: stages of four levels, drawn once and kept, read back safely.
#include <gtest/gtest.h>

#include <set>

#include "platform/math/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/BossLadder.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class BossLadderTest : public test::FreshStoreTest {};

// Levels count from 1 and four make a stage, so level 12 closes stage 3 and level 13 opens stage
// 4; level 0 reads as stage 1.
TEST_F(BossLadderTest, StagesAndTheRowsShownFollowTheLevel) {
    struct Case {
        int level, stage, firstRow;
    };
    // The first row shown trails the stage by two but never drops below 1: stage 3 still starts at
    // row 1, stage 4 at row 2 and stage 10 at row 8.
    for (Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{4, 1, 1}, Case{5, 2, 1}, Case{9, 3, 1}, Case{12, 3, 1},
                   Case{13, 4, 2}, Case{14, 4, 2}, Case{40, 10, 8}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(BossLadder::stageOfLevel(c.level), c.stage);
        auto rows = BossLadder::shownStages(c.stage);
        for (int i = 0; i < BossLadder::shownStageCount; ++i) EXPECT_EQ(rows[size_t(i)], c.firstRow + i);
    }
}

TEST_F(BossLadderTest, EachStageDrawsThreeDifferentRegularBossesAndAGreatOneOnceAndKeepsThem) {
    Random rng(7);
    std::set<int> regulars, greats;
    for (int stage = 1; stage <= 60; ++stage) {
        BossLadder::drawUpTo(stage, rng);
        ASSERT_EQ(Prefs::getInt(BossLadder::drawnStageKey), stage);
        // A stage owns four consecutive slots from here: the first three hold regular bosses (14
        // to 22) and the fourth a great one (23 to 25).
        const int first = BossLadder::firstSlotOf(stage);
        std::set<int> three;
        for (int i = 0; i < 3; ++i) {
            const int id = Prefs::getInt(BossLadder::bossKey(first + i));
            EXPECT_GE(id, 14);
            EXPECT_LE(id, 22);
            three.insert(id);
            regulars.insert(id);
        }
        EXPECT_EQ(three.size(), 3u) << "stage " << stage << " repeats a regular boss";
        const int great = Prefs::getInt(BossLadder::bossKey(first + 3));
        EXPECT_GE(great, 23);
        EXPECT_LE(great, 25);
        greats.insert(great);
    }
    EXPECT_EQ(regulars.size(), 9u) << "every regular boss comes up somewhere";
    EXPECT_EQ(greats.size(), 3u);

    // Looking again, or at an earlier stage, draws nothing: the ladder reads the same after a
    // restart, whatever the random source says now.
    std::vector<int> before;
    // Sixty stages of four slots make 240.
    for (int s = 0; s < 240; ++s) before.push_back(BossLadder::bossOfSlot(s));
    Random other(99);
    BossLadder::drawUpTo(30, other);
    // Slot s belongs to level s + 1. The differently seeded source would change some answers if a
    // lookup drew again, and the stored stage has to stay at 60 even after a request for 30.
    for (int s = 0; s < 240; ++s) EXPECT_EQ(BossLadder::bossOfLevel(s + 1, other), before[size_t(s)]) << s;
    EXPECT_EQ(Prefs::getInt(BossLadder::drawnStageKey), 60);
}

TEST_F(BossLadderTest, ALevelPastUndrawnStagesDrawsEveryStageOnTheWay) {
    // A save whose level ran ahead of the ladder (an older build) still finds a boss at every
    // level it passed.
    Random rng(3);
    // Level 10 lies in stage 3, so stages 1 to 3 are drawn together, which fills slots 0 to 11;
    // the level's own boss sits in slot 9.
    const int boss = BossLadder::bossOfLevel(10, rng);
    EXPECT_EQ(Prefs::getInt(BossLadder::drawnStageKey), 3);
    for (int s = 0; s < 12; ++s) EXPECT_TRUE(Prefs::hasKey(BossLadder::bossKey(s))) << s;
    EXPECT_EQ(boss, Prefs::getInt(BossLadder::bossKey(9)));
}

TEST_F(BossLadderTest, AStoredBossOfTheWrongKindReadsAsTheKindsFirstBoss) {
    struct Case {
        int slot, stored, read;
    };
    // The slot's place in its stage decides the kind: slots 3 and 7 are great, so 22 and 99 read
    // as 23, while slots 0 to 2 are regular, so 0, 24 and -5 read as 14.
    for (Case c : {Case{0, 17, 17}, Case{0, 0, 14}, Case{1, 24, 14}, Case{2, -5, 14}, Case{3, 25, 25},
                   Case{3, 22, 23}, Case{7, 99, 23}}) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " holding " << c.stored);
        Prefs::setInt(BossLadder::bossKey(c.slot), c.stored);
        EXPECT_EQ(BossLadder::bossOfSlot(c.slot), c.read);
    }
}

TEST_F(BossLadderTest, SlotsAreBeatenCurrentComingOrHiddenByTheLevel) {
    using S = BossLadder::SlotState;
    struct Case {
        int level, slot;
        S state;
    };
    // At level 9 the current slot is 8. Lower slots are beaten, 9 to 11 are still to come in the
    // same stage, and slot 12 opens the next stage, so it stays hidden. Beating level 4 reveals
    // all of stage 2: at level 5 slot 7 is already coming.
    for (Case c : {Case{1, 0, S::Current}, Case{1, 1, S::Coming}, Case{1, 3, S::Coming}, Case{1, 4, S::Hidden},
                   Case{9, 0, S::Beaten}, Case{9, 7, S::Beaten}, Case{9, 8, S::Current}, Case{9, 11, S::Coming},
                   Case{9, 12, S::Hidden}, Case{4, 3, S::Current}, Case{5, 3, S::Beaten}, Case{5, 7, S::Coming}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " slot " << c.slot);
        EXPECT_EQ(BossLadder::slotState(c.slot, c.level), c.state);
    }
}

} // namespace
