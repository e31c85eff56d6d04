#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {
class StickmanArcherCharacter;
}

namespace game::content {

// How well the demo bot plays, modelled on a person: how far its aim strays, how long it takes
// between shots, how often it thinks of an item when one would help. The default is the bot as
// it always played.
struct BotSkill {
    std::string name = "default";
    float aimError = 2.f;    // degrees either way
    float forceLow = 0.97f, forceHigh = 1.03f; // the pull's force strays 1.5 % per degree of aim error
    float reaction = 1.5f;   // seconds from one shot to the next, a third of a second either way
    float itemUse = 1.f;     // chance an item worth tapping is tapped (0..1)

    // Frames between shots: reaction x 60 with 20 frames either way, never under 20.
    int gapMin() const;
    int gapMax() const;
    // Sets the force spread from the aim error.
    BotSkill& withAim(float degrees);
};

// "novice", "casual", "expert", "default", or three numbers "AIM:REACTION:ITEMS" (degrees 0-30,
// seconds 0.3-10, chance 0-1). Anything else: nothing, and `error` says why in one line.
std::optional<BotSkill> parseBotSkill(const std::string& text, std::string& error);

// What the bot's side did in one match beyond the score: hits landed on the other side and the
// health its archer lost (heals do not count against it).
struct MatchTally {
    // Call once a frame with the player's archer; adds to `hits` and `damageTaken`.
    template <typename Report> void observe(StickmanArcherCharacter* me, Report& r) {
        step(me);
        r.hits = hits;
        r.damageTaken = damageTaken;
    }
    int hits = 0;
    float damageTaken = 0;

private:
    void step(StickmanArcherCharacter* me);
    float lastHealth_ = -1;
    int lastHitsTaken_ = 0; // the other side's hits taken, summed, last frame
};

} // namespace game::content
