// The balancing tool's speed. Prints
//   "SimMatchesPerCoreSecond: X matches/s"  single levels played to their result by the demo bot
//                                           at the expert skill, as tools/balance plays them (a
//                                           fresh engine, store and data folder each, no
//                                           drawing), per second of processor time, all threads
//                                           counted. Levels 1-6, two seeds each, after one
//                                           untimed match that makes the first-use assets.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "content/AutoPlayer.h"
#include "content/AutoPlayerSkill.h"
#include "content/Content.h"
#include "content/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/LogFile.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/PlayerLevel.h"

using namespace game;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// One match as `stickarchers --headless --autoplay --scene PlayingScene --level N` plays it.
bool playOne(int level, uint64_t seed, const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    RunOptions opts;
    opts.headless = true;
    opts.frames = 60 * 600;
    opts.seed = seed;
    opts.scene = "PlayingScene";
    opts.dataDir = dir.string();
    auto bot = std::make_shared<content::AutoPlayer>();
    std::string error;
    bot->skill = *content::parseBotSkill("expert", error);
    RunHooks hooks;
    hooks.setup = [level](Engine& e, const RunOptions& o) {
        content::install(e, o);
        PlayerLevel::set(float(level));
    };
    auto menuBot = std::make_shared<content::MenuPlayer>();
    hooks.afterFrame = [bot, menuBot](Engine& e, int frame) {
        menuBot->afterFrame(e, frame);
        bot->afterFrame(e, frame);
        if (bot->report().result != "running") e.input().requestQuit();
    };
    runGame(opts, hooks);
    return bot->report().result != "running";
}

} // namespace

int main() {
    LogOutput::setConsoleLevel(LogLevel::Error);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench-sim-data";
    playOne(1, 1, dir); // first-use pictures and sounds
    int matches = 0, undecided = 0;
    const double cpu0 = cpuSeconds();
    for (int level = 1; level <= 6; ++level)
        for (uint64_t seed = 1; seed <= 2; ++seed) {
            if (!playOne(level, seed, dir)) ++undecided;
            ++matches;
        }
    const double cpu = cpuSeconds() - cpu0;
    std::filesystem::remove_all(dir);
    std::printf("SimMatchesPerCoreSecond: %.2f matches/s (%d matches of levels 1-6 in %.1f s of processor time%s)\n",
                cpu > 0 ? matches / cpu : 0.0, matches, cpu,
                undecided ? (", " + std::to_string(undecided) + " undecided").c_str() : "");
    return 0;
}
