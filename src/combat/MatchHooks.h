#pragma once
#include <memory>
#include <vector>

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
};

} // namespace game
