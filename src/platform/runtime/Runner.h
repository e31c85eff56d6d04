#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Engine;
class Clock;

struct RunOptions {
    bool headless = false;
    static constexpr int kHeadlessFrames = 600; // a headless run with no frame count: ten seconds
    int frames = -1;          // -1: until the window closes (headless: kHeadlessFrames)
    uint64_t seed = 1;
    std::string scene;        // empty: build position 0 (an explicit name must not be empty)
    std::string screenshot;   // PNG of the last frame
    std::string dataDir;      // empty: the platform's app data folder
    int width = 1280, height = 720;
    // The local calendar moment the run's clock starts at (seconds since the epoch); none: now
    // in a window, 2027-01-01 00:00 UTC headless.
    std::optional<double> startEpoch;
};

struct RunSummary {
    int frames = 0;
    double simulatedSeconds = 0;
    double wallMs = 0;
    bool headless = false;
    int exitCode = 0;
};

// Hooks the game installs before running: scenes, templates, services.
struct RunHooks {
    std::function<void(Engine&, const RunOptions&)> setup;
    // Called once per frame after the engine ran it (demo bots, capture).
    std::function<void(Engine&, int frame)> afterFrame;
    // Called once per frame after the platform's events came in, before the engine runs it
    // (recording and replaying input).
    std::function<void(Engine&, int frame)> beforeFrame;
    // The engine's clock when set (a replay's recorded frame times); it then keeps the time alone.
    std::shared_ptr<Clock> clock;
};

// What is wrong with a set of options before anything runs, or empty when they can run.
// Scene names are checked later, once the game registered its scenes.
std::string checkRunOptions(const RunOptions& opts);
// The one error for a scene name that is not in the build list; it lists the names there are.
std::string unknownSceneMessage(const std::string& scene, const std::vector<std::string>& known);

// Opens the backend, runs frames, writes the screenshot and reports. Exit codes: 0 done,
// 1 the screenshot could not be written, 2 the options or the scene name were refused.
RunSummary runGame(const RunOptions& opts, const RunHooks& hooks);

// The app data folder: --data-dir if given, else SDL's pref path, else ./data.
std::string appDataDir(const std::string& overrideDir);

} // namespace game
