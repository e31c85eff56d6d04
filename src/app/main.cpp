// Desktop launcher: options only choose backends; the game itself takes no command line.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>
#include <memory>
#include <new>

#include "app/LaunchOptions.h"
#include "app/Replay.h"
#include "content/AutoPlayer.h"
#include "content/Content.h"
#include "content/MainMenu.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Runner.h"
#include "platform/core/Engine.h"
#include "platform/services/HostResolver.h"
#include "platform/log/Guard.h"
#include "platform/log/LogFile.h"
#include "platform/storage/PreferenceStore.h"
#include "util/DeveloperKeys.h"

namespace {

int run(int argc, char** argv) {
    game::app::LaunchRequest req = game::app::parseLaunchOptions({argv, argv + argc});
    const std::vector<std::string> scenes = game::content::sceneNames();
    if (req.exitCode >= 0) {
        if (req.exitCode == 0) fmt::print("{}\nScenes for --scene: {}\n", req.message, fmt::join(scenes, ", "));
        else fmt::print(stderr, "{} (--help lists the options)\n", req.message);
        return req.exitCode;
    }
    game::RunOptions& opts = req.opts;
    // Before anything is announced or run: a wrong scene name is the one message.
    if (!opts.scene.empty() && std::find(scenes.begin(), scenes.end(), opts.scene) == scenes.end()) {
        fmt::print(stderr, "{}\n", game::unknownSceneMessage(opts.scene, scenes));
        return 2;
    }
    game::LogOutput::setConsoleLevel(game::LogLevel::Warning);
    // A replay checks it still has the run's data and starting save before it plays anything.
    std::string replayDir; // a fresh folder for a replay of a new game, removed after
    if (req.replay) {
        if (opts.dataDir.empty() && req.replay->save == "none") {
            std::error_code ec;
            replayDir = (std::filesystem::temp_directory_path(ec) / fmt::format("stickarchers-replay-{}", ::getpid())).string();
            std::filesystem::remove_all(replayDir, ec);
            opts.dataDir = replayDir;
        }
        const std::string bad = game::app::replayMismatch(*req.replay, game::app::dataChecksums(),
                                                          game::app::saveChecksum(game::appDataDir(opts.dataDir)));
        if (!bad.empty()) {
            fmt::print(stderr, "{}\n", bad);
            return 4;
        }
    }
    if (!opts.headless && !game::displayAvailable()) {
        // Long enough for the boot, the menu and a first level, played by the bot.
        constexpr int kNoDisplayDemoFrames = 3000;
        opts.headless = true;
        req.autoplay = true;
        if (opts.frames < 0) opts.frames = kNoDisplayDemoFrames;
        fmt::print("No display that shows a window: the demo bot plays {} frames headless.\n", opts.frames);
    }
    game::RunHooks hooks;
    const bool replayable = !req.recordFile.empty() || req.replay;
    hooks.setup = [devKeys = req.devKeys, replayable, &req](game::Engine& e, const game::RunOptions& o) {
        // The real network only for the game itself; engines in tests and tools have none, and
        // neither has a run to replay: the network's answers would not come back the same.
        if (!replayable) e.system<game::Reachability>().setResolver(std::make_unique<game::SystemHostResolver>());
        e.system<game::DeveloperKeys>().on = devKeys;
        // The console keeps to warnings and the result line; the whole story goes to the data folder.
        if (game::Prefs::store().persistent())
            game::LogOutput::setFile((game::Prefs::store().file().parent_path() / "game.log").string());
        game::content::install(e, o);
        game::app::applyLevelStart(req);
    };
    auto bot = std::make_shared<game::content::AutoPlayer>();
    // From the boot the bot plays level after level through the end screens; a match scene
    // named on the command line is one level, and the result line tells how it ended.
    bot->playOn = opts.scene.empty();
    bot->holdFire = req.holdFire;
    bot->skill = req.botSkill;
    // A person's recorded run still gets its result line.
    bot->watchOnly = !req.autoplay && replayable;
    // From the boot the bot goes through the menu like a player: start, then the normal mode.
    auto menuBot = std::make_shared<game::content::MenuPlayer>();
    menuBot->shops = req.level == 0;
    if (req.autoplay)
        hooks.afterFrame = [bot, menuBot, oneLevel = req.level > 0](game::Engine& e, int frame) {
            menuBot->afterFrame(e, frame);
            bot->afterFrame(e, frame);
            // One level for the balancing tools: done once it is decided.
            if (oneLevel && bot->report().result != "running") e.input().requestQuit();
        };
    else if (bot->watchOnly)
        hooks.afterFrame = [bot](game::Engine& e, int frame) { bot->afterFrame(e, frame); };
    std::unique_ptr<game::app::RunRecorder> recorder;
    std::unique_ptr<game::app::RunReplayer> replayer;
    if (!req.recordFile.empty()) {
        recorder = std::make_unique<game::app::RunRecorder>(req.recordArgs, !opts.headless, game::appDataDir(opts.dataDir),
                                                            opts.startEpoch);
        recorder->wrap(hooks);
    } else if (req.replay) {
        replayer = std::make_unique<game::app::RunReplayer>(req.replay);
        replayer->wrap(hooks);
    }
    game::RunSummary s = game::runGame(opts, hooks);
    if (!replayDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayDir, ec);
    }
    if (s.exitCode == 2) return s.exitCode; // refused before running; the log said why
    fmt::print("Ran {} frames ({}), {:.2f} simulated seconds, {:.0f} ms wall\n", s.frames,
               s.headless ? "headless" : "window", s.simulatedSeconds, s.wallMs);
    if (req.autoplay || bot->watchOnly)
        if (std::string line = bot->resultLine(); !line.empty()) fmt::print("{}\n", line);
    if (req.resultJson) fmt::print("{}\n", bot->resultJson(opts.seed));
    if (replayable && !opts.screenshot.empty() && s.exitCode == 0)
        fmt::print("Last frame hash: {}\n", game::app::fileChecksum(opts.screenshot));
    if (recorder) {
        std::string error;
        if (!recorder->write(req.recordFile, s.frames, error)) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        fmt::print("Recorded {} frames into {}\n", s.frames, req.recordFile);
    }
    return s.exitCode;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        game::stopOutOfMemory();
    }
}
