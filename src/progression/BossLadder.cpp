/*
 * Works out which boss each level brings and keeps that choice in the preferences, so a stage
 * shows the same bosses every time. Levels count from 1 and slots from 0, which is why level - 1
 * appears throughout. A stage must be drawn before its slots are read; bossOfLevel does both in
 * that order.
 */
#include "progression/BossLadder.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/PlayerLevel.h"

namespace game {

std::string BossLadder::bossKey(int slot) { return bossKeyPrefix + std::to_string(slot); }

int BossLadder::stageOfLevel(int level) {
    if (level < 1) return 1;
    // Integer division rounding up: level 4 gives 7 / 4 = 1, level 5 gives 8 / 4 = 2.
    return (level + levelsPerStage - 1) / levelsPerStage;
}

int BossLadder::currentLevel() {
    double level = mathf::roundHalfEven(double(PlayerLevel::get()));
    // A broken save (not a number, far out of range) plays from the first level.
    if (!(level >= 1) || level > 1e8) return 1;
    return int(level);
}

std::array<int, BossLadder::shownStageCount> BossLadder::shownStages(int current) {
    std::array<int, shownStageCount> out{};
    // From stage 3 on the current stage sits third: stage 7 lists 5 to 9.
    const int first = current < 3 ? 1 : current - 2;
    for (int i = 0; i < shownStageCount; ++i) out[size_t(i)] = first + i;
    return out;
}

void BossLadder::drawUpTo(int stage, Random& rng) {
    // A negative stored value would start the loop at stages whose slots are below 0.
    const int drawn = std::max(0, Prefs::getInt(drawnStageKey, 0));
    for (int k = drawn + 1; k <= stage; ++k) {
        // Three different regular bosses, then a great one.
        std::vector<int> left;
        for (int id = firstRegularBoss; id <= lastRegularBoss; ++id) left.push_back(id);
        const int first = firstSlotOf(k);
        for (int i = 0; i < levelsPerStage - 1; ++i) {
            const int at = rng.range(0, int(left.size()));
            Prefs::setInt(bossKey(first + i), left[size_t(at)]);
            // Removing the drawn boss is what keeps the three different. For stage 2 they fill
            // slots 4 to 6, and the great boss takes slot 7.
            left.erase(left.begin() + at);
        }
        Prefs::setInt(bossKey(first + levelsPerStage - 1), rng.range(firstGreatBoss, lastGreatBoss + 1));
        // The stage counts as drawn in the same save as its bosses.
        Prefs::setInt(drawnStageKey, k);
        Prefs::save();
        Log::info("Boss ladder: stage {} drawn", k);
    }
}

int BossLadder::bossOfSlot(int slot) {
    const bool great = isGreatSlot(slot);
    const int lo = great ? firstGreatBoss : firstRegularBoss, hi = great ? lastGreatBoss : lastRegularBoss;
    const int id = Prefs::getInt(bossKey(slot), 0);
    if (id >= lo && id <= hi) return id;
    Log::error("Boss ladder: slot {} holds {}, not a {} boss; {} stands in", slot, id, great ? "great" : "regular", lo);
    return lo;
}

int BossLadder::bossOfLevel(int level, Random& rng) {
    level = std::max(1, level);
    drawUpTo(stageOfLevel(level), rng);
    return bossOfSlot(level - 1);
}

BossLadder::SlotState BossLadder::slotState(int slot, int level) {
    if (slot < level - 1) return SlotState::Beaten;
    if (slot == level - 1) return SlotState::Current;
    // At level 6, slot 5 is current, slots 6 and 7 are coming, and slot 8 opens the next stage, so
    // it is hidden.
    return firstSlotOf(stageOfLevel(level)) + levelsPerStage > slot ? SlotState::Coming : SlotState::Hidden;
}

} // namespace game
