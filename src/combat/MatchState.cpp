#include "combat/MatchState.h"

#include <algorithm>

#include "combat/StickmanArcherCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "util/GameLayers.h"

namespace game {

MatchState& MatchState::current() { return Engine::current().system<MatchState>(); }

void MatchState::setDisplay(Component* owner, MatchDisplay* display) {
    displayOwner_ = owner;
    display_ = display;
}

void MatchState::setPlayerSide(Component* owner, MatchPlayerSide* side) {
    playerSideOwner_ = owner;
    playerSide_ = side;
}

void MatchState::setPickups(Component* owner, PickupCollector* pickups) {
    pickupsOwner_ = owner;
    pickups_ = pickups;
}

void MatchState::setTutorial(Component* owner, TutorialGuide* guide) {
    tutorialOwner_ = owner;
    tutorial_ = guide;
}

void MatchState::setLevelSpawner(Component* owner, ReinforcementSpawner* spawner) {
    spawnerOwner_ = owner;
    spawner_ = spawner;
}

void MatchState::release(const Component* owner) {
    if (spawnerOwner_.get() == owner) setLevelSpawner(nullptr, nullptr);
    if (pickupsOwner_.get() == owner) setPickups(nullptr, nullptr);
    if (tutorialOwner_.get() == owner) setTutorial(nullptr, nullptr);
    if (displayOwner_.get() == owner) setDisplay(nullptr, nullptr);
    if (playerSideOwner_.get() == owner) setPlayerSide(nullptr, nullptr);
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
        auto rest = regulars;
        for (auto& r : rest)
            if (StickmanArcherCharacter* e = r.get()) e->die(nullptr, {0, 0});
        won = true;
        lastBossDied.raise(who.transform()->position());
        return;
    }
    if (!eraseAll(regulars, &who)) return;
    regularLeft.raise(who);
    if (Random::global().range(0, 2) == 1) pickupBoxEarned.raise(who.transform()->position());
}

} // namespace game
