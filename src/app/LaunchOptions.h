#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/AutoPlayerSkill.h"
#include "platform/input/InputRecording.h"
#include "platform/runtime/Runner.h"

namespace game::app {

// The launcher's command line read into run options. `exitCode` < 0 means run; otherwise the
// launcher prints `message` (help on stdout with 0, the one error on stderr otherwise) and exits.
struct LaunchRequest {
    RunOptions opts;
    int exitCode = -1;
    std::string message;
    bool autoplay = false; // a demo bot plays the player's side
    bool holdFire = false; // the bot answers the screens but never shoots: a match to lose
    bool devKeys = false;  // the match's F1/F2/F12 shortcuts
    // One level straight from the command line: its number, the archer and its upgrade level
    // (-1: as stored); the run ends once the match is decided.
    int level = 0, archer = -1, upgrade = -1;
    bool resultJson = false; // the result line again as one JSON object
    content::BotSkill botSkill;
    std::string recordFile;                          // --record: where the replay goes
    std::vector<std::string> recordArgs;             // the options a replay runs with
    std::shared_ptr<const InputRecording> replay;    // --replay: the run to play again
    std::string replayFile;
};

// Writes the start of a --level run into the store: the level, the archer (unlocked) and its
// upgrade level. Call once the store is open, before the first scene loads.
void applyLevelStart(const LaunchRequest& req);

// args[0] is the program name, as in argv.
LaunchRequest parseLaunchOptions(const std::vector<std::string>& args);

} // namespace game::app
