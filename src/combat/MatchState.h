#pragma once
#include <vector>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;
class StickmanArcherCharacter;

// The state of the match being played: who is up, how far the level has come, how it ended.
// The match (src/match) writes it; the fighters and the spawner read it. It belongs to the
// engine rather than to a scene because a match runs on across the scene reloads of "next
// level" and "replay", and every engine starts with a fresh one.
class MatchState : public EngineSystem {
public:
    // The running engine's match state (made on first use).
    static MatchState& current();

    bool won = false;
    bool lost = false;
    bool spawnBlocked = false;           // the boss is announced or alive: no new spawns
    bool bossPhase = false;              // no more waves, spawns bring bosses
    bool nextBossPhaseSpawnRegular = false; // the next boss-phase spawn is a random regular archer
    bool nextBossPhaseSpawnBoss = false;    // the next boss-phase spawn is a random boss
    float progress = 0;                  // progress so far; in the boss phase the bosses' health
    std::vector<Ref<StickmanArcherCharacter>> bosses;   // the living bosses
    std::vector<Ref<StickmanArcherCharacter>> regulars; // the living regular enemies
    int headShots = 0;
    int clockSeconds = 0;                // whole seconds since the match started
    bool scoring = false;                // a match is running and accepting score
    bool awaitingContinue = false;       // from the player's death until a continue is bought
    bool continueBought = false;         // the continue offer was paid; the rig stands up again
    bool startNextAtOnce = false;        // the reloaded scene starts the next match by itself
    Ref<GameObject> hudRoot;             // the in-match interface root: banners go under it

    // Every death of the match is settled here, once, by the character as it dies: a boss
    // leaves the bosses (the last one takes the regulars with it and wins the match), a regular
    // leaves the regulars and may earn a pickup box, the player's death goes to the match
    // controller. The match's screens listen to the events below.
    void settleDeath(StickmanArcherCharacter& who);
    Event<> playerDied;
    Event<Vec3> lastBossDied;                  // where the boss chest drops
    Event<StickmanArcherCharacter&> regularLeft; // its spawner brings the next wave
    Event<Vec3> pickupBoxEarned;               // where the pickup box drops

    // The match's display and controller, while the component that registered them lives.
    MatchDisplay* display() const { return display_.get(); }
    MatchPlayerSide* playerSide() const { return playerSide_.get(); }
    PickupCollector* pickups() const { return pickups_.get(); }
    TutorialGuide* tutorial() const { return tutorial_.get(); }
    ReinforcementSpawner* levelSpawner() const { return spawner_.get(); }
    void setLevelSpawner(Component* owner, ReinforcementSpawner* spawner) { spawner_.set(owner, spawner); }
    void setDisplay(Component* owner, MatchDisplay* display) { display_.set(owner, display); }
    void setPlayerSide(Component* owner, MatchPlayerSide* side) { playerSide_.set(owner, side); }
    void setPickups(Component* owner, PickupCollector* pickups) { pickups_.set(owner, pickups); }
    void setTutorial(Component* owner, TutorialGuide* guide) { tutorial_.set(owner, guide); }
    // Forgets what `owner` registered.
    void release(const Component* owner);

private:
    // A hook read through its owner's handle, so it reads null once the owner is destroyed.
    template <typename Hook> class Slot {
    public:
        void set(Component* owner, Hook* hook) {
            owner_ = owner;
            hook_ = hook;
        }
        Hook* get() const { return owner_ ? hook_ : nullptr; }
        void releaseIf(const Component* owner) {
            if (owner_.get() == owner) set(nullptr, nullptr);
        }

    private:
        Ref<Component> owner_;
        Hook* hook_ = nullptr;
    };
    Slot<ReinforcementSpawner> spawner_;
    Slot<PickupCollector> pickups_;
    Slot<TutorialGuide> tutorial_;
    Slot<MatchDisplay> display_;
    Slot<MatchPlayerSide> playerSide_;
};

} // namespace game
