#pragma once
#include <string>
#include <vector>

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
};

// args[0] is the program name, as in argv.
LaunchRequest parseLaunchOptions(const std::vector<std::string>& args);

} // namespace game::app
