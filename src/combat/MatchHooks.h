#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace game {

class AudioClip;
class GameObject;
class StickmanArcherCharacter;

// What the fight and the arena ask of the match display (the progress and boss bars, the
// shake, the effect templates). The display registers itself in MatchState; with none (a
// practice range, a test bench) the fight goes on without it.
class MatchDisplay {
public:
    virtual ~MatchDisplay() = default;
    virtual void progressChanged() = 0;   // an enemy joined: the bar may bring the boss
    virtual void bossHealthChanged() = 0; // a boss was hurt or healed
    virtual void shakeBriefly() = 0;      // a head shot that kills or hits a boss
    virtual const std::vector<std::shared_ptr<AudioClip>>& bossDeathSounds() const = 0;
    virtual GameObject* blinkEffect() const = 0; // a boss's teleport
    virtual GameObject* fireEffect() const = 0;  // a burning arrow's flame
    virtual GameObject* displayObject() = 0;     // where shields of the field hang
    virtual bool startRainbow() = 0;             // false while one is being prepared
};

// What the fight and the arena ask of the match controller.
class MatchPlayerSide {
public:
    virtual ~MatchPlayerSide() = default;
    virtual StickmanArcherCharacter* currentPlayer() const = 0;
    virtual GameObject* explosionEffect() const = 0;
    virtual void addCollectedCoins(int coins) = 0;
    virtual void showVictory() = 0;
    virtual void showLevelMap() = 0;
};

// The item panel: a pickup the player touched flies into it.
class PickupCollector {
public:
    virtual ~PickupCollector() = default;
    virtual void collectPickup(GameObject* item, const std::string& kind, float seconds) = 0;
};

// The tutorial's hints and its demonstration hand, for the fight that teaches.
class TutorialGuide {
public:
    virtual ~TutorialGuide() = default;
    virtual void showHint(int id) = 0;
    // A demonstration drives the console.
    virtual bool demonstrating() const = 0;
    virtual void setDemonstrating(bool on) = 0;
    virtual GameObject* hintCanvas() const = 0; // carries the animator of the demonstration states
    virtual GameObject* hand() const = 0;
};

// A carried shield: arrows and a fallen bearer wear it down instead of the bearer.
class CarriedShield {
public:
    virtual ~CarriedShield() = default;
    virtual void beHit(int damage) = 0;
};

// A spawner a boss calls reinforcements from, and finds a free spot in to teleport to.
class ReinforcementSpawner {
public:
    virtual ~ReinforcementSpawner() = default;
    virtual void spawnStickarcher() = 0;
    virtual Vec3 freeSpot() = 0;
};

} // namespace game
