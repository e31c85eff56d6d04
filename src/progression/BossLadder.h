#pragma once
#include <array>
#include <string>

namespace game {

class Random;

// The boss ladder: levels come in stages of four, the first three with a regular boss and the
// fourth with a great one. A stage's bosses are drawn once, the first time the stage is looked
// at (by the ladder panel or by the level that needs its boss), and kept: slot s, the boss of
// level s + 1, under "IDBossBlackList" + s; "randomstage" is the highest stage drawn.
class BossLadder {
public:
    static inline const std::string bossKeyPrefix = "IDBossBlackList";
    static inline const std::string drawnStageKey = "randomstage";
    static constexpr int levelsPerStage = 4;
    static constexpr int firstRegularBoss = 14, lastRegularBoss = 22;
    static constexpr int firstGreatBoss = 23, lastGreatBoss = 25;
    static constexpr int shownStageCount = 5;

    static std::string bossKey(int slot);
    // ceil(level / 4), at least 1.
    static int stageOfLevel(int level);
    // The stored player level as a whole number, at least 1.
    static int currentLevel();
    static int currentStage() { return stageOfLevel(currentLevel()); }
    // The fourth slot of every stage holds a great boss.
    static bool isGreatSlot(int slot) { return slot % levelsPerStage == levelsPerStage - 1; }
    static int firstSlotOf(int stage) { return levelsPerStage * (stage - 1); }
    // The five stages a ladder view lists: 1 to 5 early on, later the current one in the middle.
    static std::array<int, shownStageCount> shownStages(int currentStage);

    // Draws every stage above the highest drawn one up to `stage`, in order, and stores them.
    static void drawUpTo(int stage, Random& rng);
    // The stored boss of a slot. One that is missing or not a boss of the slot's kind (an old
    // or edited save) reads as the kind's first boss, with a log line.
    static int bossOfSlot(int slot);
    // The boss level `level` brings, its stage drawn first when it has not been yet.
    static int bossOfLevel(int level, Random& rng);

    enum class SlotState {
        Beaten,  // a level already won
        Current, // the level the next match plays
        Coming,  // a later level of the current stage
        Hidden,  // a level of a stage still ahead
    };
    static SlotState slotState(int slot, int level);
};

} // namespace game
