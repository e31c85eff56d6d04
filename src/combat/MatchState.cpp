/*
 * Takes each death a character reports, drops it from the living bosses or regulars, and raises
 * the event that the rest of the match reacts to. Hooks that components registered are forgotten
 * through release().
 */
#include "combat/MatchState.h"

#include <algorithm>

#include "combat/StickmanArcherCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "util/GameLayers.h"

namespace game {

MatchState& MatchState::current() { return Engine::current().system<MatchState>(); }

void MatchState::release(const Component* owner) {
    spawner_.releaseIf(owner);
    pickups_.releaseIf(owner);
    tutorial_.releaseIf(owner);
    display_.releaseIf(owner);
    playerSide_.releaseIf(owner);
}

namespace {
bool eraseAll(std::vector<Ref<StickmanArcherCharacter>>& list, const StickmanArcherCharacter* who) {
    return std::erase_if(list, [who](const Ref<StickmanArcherCharacter>& r) { return r.get() == who; }) > 0;
}
} // namespace

void MatchState::settleDeath(StickmanArcherCharacter& who) {
    if (who.gameObject()->layer() == GameLayers::StickmanA) {
        playerDied.raise();
        return;
    }
    if (eraseAll(bosses, &who)) {
        std::erase_if(bosses, [](const Ref<StickmanArcherCharacter>& b) { return !b; });
        if (!bosses.empty()) return;
        // Works on a copy because die() leads back here and erases from regulars during the loop;
        // won stays false until those deaths are settled.
        auto rest = regulars;
        for (auto& r : rest)
            if (StickmanArcherCharacter* e = r.get()) e->die(nullptr, {0, 0});
        won = true;
        lastBossDied.raise(who.transform()->position());
        return;
    }
    // A figure in neither list, such as one already settled, raises nothing.
    if (!eraseAll(regulars, &who)) return;
    regularLeft.raise(who);
    if (Random::global().range(0, 2) == 1) pickupBoxEarned.raise(who.transform()->position());
}

} // namespace game
