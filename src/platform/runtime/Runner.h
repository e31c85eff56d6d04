#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

class Engine;

struct RunOptions {
    bool headless = false;
    static constexpr int kHeadlessFrames = 600; // a headless run with no frame count: ten seconds
    int frames = -1;          // -1: until the window closes (headless: kHeadlessFrames)
    uint64_t seed = 1;
    std::string scene;        // empty: build position 0
    std::string screenshot;   // PNG of the last frame
    std::string dataDir;      // empty: the platform's app data folder
    int width = 1280, height = 720;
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
};

// Opens the backend, runs frames, writes the screenshot and reports.
RunSummary runGame(const RunOptions& opts, const RunHooks& hooks);

// The app data folder: --data-dir if given, else SDL's pref path, else ./data.
std::string appDataDir(const std::string& overrideDir);

} // namespace game
