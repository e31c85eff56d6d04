#pragma once
#include <memory>
#include <string>

#include "content/AutoPlayerLadder.h"
#include "content/AutoPlayerDaily.h"
#include "content/AutoPlayerDuel.h"
#include "content/AutoPlayerTutorial.h"
#include "content/AutoPlayerSkill.h"
#include "platform/core/Ref.h"

namespace game {
class Button;
class Engine;
class MatchController;
} // namespace game

namespace game::content {

// A demo player for the player's side: it presses on the aiming surface, drags and lets go
// like a finger would, aiming at a resting bomb with the boss or two enemies in its blast, else
// at the nearest living enemy (a boss first), with a human spread.
// In a match it also answers the end screens: buys a continue when it has the coins, takes the
// chest (with its video multiplier when an advert is there), and with playOn the next or replay
// button, so it plays level after level.
class AutoPlayer {
public:
    bool playOn = false;
    // Answers the screens but never shoots nor uses an item: a player who put the phone down,
    // for runs that must lose.
    bool holdFire = false;
    // Only keeps the report: a person plays (a recorded or replayed window run).
    bool watchOnly = false;

    // Call once after every frame; the input it gives lands in the next frame.
    void afterFrame(Engine& engine, int frame);

    // How the match went: level, result, score, kills, head shots, coins, simulated seconds.
    struct Report {
        int level = 0;
        std::string result = "running"; // won, lost or running
        int score = 0, kills = 0, headShots = 0, coins = 0;
        double seconds = 0;
        int levelsWon = 0, levelsLost = 0;
        int archer = 0, archerLevel = 0; // the archer played and its upgrade level
        int shots = 0, hits = 0;         // the bot's arrows loosed, and hits on the other side
        float damageTaken = 0;           // health the player's archer lost
    };
    const Report& report() const { return report_; }
    // One line for the end of a headless run; empty when no match was played.
    std::string resultLine() const;
    // The same as one JSON object, for tools (the seed is the run's).
    std::string resultJson(uint64_t seed) const;
    BotSkill skill;

private:
    bool tapButton(Engine& engine, const char* name);
    // An item slot worth tapping now: heal below a third of health, a shield while a boss is up,
    // the super arrow against an armoured walker, the rainbow on a crowded wave.
    const char* itemToUse(int frame) const;
    bool tap(Engine& engine, Button* b);
    // Answers whichever end-of-match screen is up; true when it tapped.
    bool endScreens(Engine& engine);
    void track(Engine& engine);
    enum class Phase { Wait, Pull, Hold, Tap } phase_ = Phase::Wait;
    int next_ = 90; // first shot after a moment to look around
    int pullFrames_ = 0, pullDone_ = 0;
    float pressX_ = 0, pressY_ = 0, dragX_ = 0, dragY_ = 0;
    Report report_;
    Ref<MatchController> match_;
    bool decided_ = false; // this match's result is in
    bool sawMatch_ = false;
    double start_ = 0;
    int itemReady_ = 0; // frame from which the next item may be tapped
    int rainbowReady_ = 0;
    StageRewardBot stageReward_;
    DuelPlayer duel_; // plays both sides of a duel
    AutoPlayerTutorial tutorial_; // the lessons of the first level and the later guides
    MatchTally tally_;
public:
    // Items tapped so far, by slot name order shield, health, superArrow, Rainbow.
    int itemsTapped[4] = {0, 0, 0, 0};
    AutoPlayerDaily daily; // the daily bonus, the free spin and the gift box
};

} // namespace game::content
