/*
 * Plays one session from options to summary. runGame() refuses bad options before opening
 * anything, picks a backend and a clock, lets the setup hook fill the engine, then loops: events
 * in, clock forward, engine frame, present. The backend opens before the engine exists and, after
 * a completed run, closes once the engine and the preferences are gone. Headless runs take their
 * time from a manual clock unless a hook supplies one, so simulated time there doesn't depend on
 * how fast the machine is.
 */
#include "platform/runtime/Runner.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/runtime/Backend.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/BackKey.h"

namespace game {

// A folder that can't be created is logged, yet its path is still returned, so callers can't take
// the folder's existence for granted.
std::string appDataDir(const std::string& overrideDir) {
    namespace fs = std::filesystem;
    std::string dir = overrideDir;
    if (dir.empty()) {
        if (char* p = SDL_GetPrefPath("StickArchers", "StickArchers")) {
            dir = p;
            SDL_free(p);
        } else {
            dir = "data";
        }
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::error("Cannot create the data folder {}: {}", dir, ec.message());
    return dir;
}

// A null driver means SDL has no video driver running, which counts as showing nothing.
bool videoDriverShowsWindows(const char* driver) {
    if (!driver) return false;
    std::string_view d = driver;
    return d != "offscreen" && d != "dummy";
}

std::string checkRunOptions(const RunOptions& opts) {
    namespace fs = std::filesystem;
    if (opts.frames < -1) return fmt::format("--frames needs a count of 0 or more, not {}", opts.frames);
    if (!opts.screenshot.empty()) {
        // Only an explicit 0 is refused here; -1 passes because runGame() later turns it into 600
        // frames or an open-ended window run.
        if (opts.frames == 0) return "--screenshot needs at least one frame to capture; --frames 0 draws none";
        fs::path folder = fs::path(opts.screenshot).parent_path();
        std::error_code ec;
        if (fs::is_directory(opts.screenshot, ec)) return fmt::format("--screenshot {} is a folder; give a file name", opts.screenshot);
        // A device or a pipe takes the bytes and keeps no picture (/dev/full even says it worked).
        if (fs::exists(opts.screenshot, ec) && !fs::is_regular_file(opts.screenshot, ec))
            return fmt::format("--screenshot {} is not a regular file; give a file name", opts.screenshot);
        // A bare "shot.png" has an empty parent path and means the current folder, so there is no
        // folder to check.
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return fmt::format("--screenshot {}: the folder {} does not exist", opts.screenshot, folder.string());
    }
    if (opts.width <= 0 || opts.height <= 0) return fmt::format("The window size {}x{} is not a size", opts.width, opts.height);
    return {};
}

std::string unknownSceneMessage(const std::string& scene, const std::vector<std::string>& known) {
    std::string names;
    for (const auto& n : known) names += (names.empty() ? "" : ", ") + n;
    return fmt::format("Unknown scene '{}'; the scenes are: {}", scene, names.empty() ? "(none)" : names);
}

RunSummary runGame(const RunOptions& opts, const RunHooks& hooks) {
    RunSummary sum;
    sum.headless = opts.headless;
    if (std::string bad = checkRunOptions(opts); !bad.empty()) {
        Log::error("{}", bad);
        sum.exitCode = 2;
        return sum;
    }
    // Headless runs only draw when a screenshot is wanted; the rest skip drawing entirely.
    auto makeQuiet = [&] { return opts.screenshot.empty() ? makeNullBackend() : makeHeadlessBackend(); };
    std::unique_ptr<Backend> backend =
        opts.headless ? makeQuiet() : makeSdlWindowBackend(opts.width, opts.height, "Stick Archers");
    if (!sum.headless) {
        // A window on a driver that shows nothing would run unseen and never be closed.
        bool opened = backend->open();
        // Asked only after open(), because SDL has no current driver until video is initialised.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!opened || !videoDriverShowsWindows(driver)) {
            if (opened) {
                backend->close();
                SDL_QuitSubSystem(SDL_INIT_VIDEO); // let go of the driver nobody sees
            }
            // An explicit count survives the fallback, 0 included; only -1 becomes 600.
            int demo = opts.frames >= 0 ? opts.frames : RunOptions::kHeadlessFrames;
            Log::warning("{}: playing a {}-frame demo headless instead",
                         opened ? fmt::format("The window cannot be shown (video driver '{}')", driver ? driver : "none")
                                : std::string("The window could not open"),
                         demo);
            backend = makeQuiet();
            sum.headless = true;
        }
    }
    // Covers both a requested headless run and the fallback above; a window that works is already
    // open by now.
    if (sum.headless) backend->open();
    EngineConfig cfg;
    cfg.seed = opts.seed;
    std::shared_ptr<ManualClock> manual;
    // A hook's clock wins over everything, startEpoch included. `manual` then stays null, which is
    // how the loop knows not to advance time itself.
    if (hooks.clock) {
        cfg.clock = hooks.clock;
    } else if (sum.headless) {
        manual = opts.startEpoch ? std::make_shared<ManualClock>(*opts.startEpoch) : std::make_shared<ManualClock>();
        cfg.clock = manual;
    } else if (opts.startEpoch) {
        cfg.clock = std::make_shared<ShiftedClock>(*opts.startEpoch);
    }
    auto wallStart = std::chrono::steady_clock::now();
    // From here a negative count means no limit, which is left only for window runs.
    int frames = opts.frames >= 0 ? opts.frames : (sum.headless ? RunOptions::kHeadlessFrames : -1);
    {
        // Declared before the engine so objects destroyed with it can still write; saved at exit.
        Prefs::Session prefs(appDataDir(opts.dataDir));
        Engine engine(cfg);
        backend->engineStarted();
        // Before any screen: with no handler pushed, the back key quits.
        engine.system<BackKeyRoute>();
        // Must run before the scene list is read below, since this is where the game registers its
        // scenes.
        if (hooks.setup) hooks.setup(engine, opts);
        auto& scenes = engine.scenes();
        std::vector<std::string> known;
        for (int i = 0; i < scenes.sceneCount(); ++i) known.push_back(scenes.sceneByIndex(i).name);
        // With no scenes registered and none asked for, `first` stays empty: both checks below are
        // skipped and the loop runs without a loaded scene.
        std::string first = opts.scene.empty() && !known.empty() ? known.front() : opts.scene;
        if (!first.empty() && std::find(known.begin(), known.end(), first) == known.end()) {
            Log::error("{}", unknownSceneMessage(first, known));
            sum.exitCode = 2;
            return sum;
        }
        if (!first.empty() && !scenes.loadSceneNow(first)) {
            sum.exitCode = 2;
            return sum;
        }
        // Loading is not play: the first frame's delta starts here, not when the engine was made.
        engine.time().lastSeconds = engine.clock().seconds();
        const double frameDt = 1.0 / 60.0;
        auto next = std::chrono::steady_clock::now();
        double simStart = engine.time().unscaledTime;
        for (int f = 0; frames < 0 || f < frames; ++f) {
            // Closing the window ends the run before this frame is played, so it isn't counted.
            if (!backend->pumpEvents(engine.input())) break;
            // Time moves before the hook and the engine look at it, so 600 frames advance the
            // clock by 600/60 = 10 seconds.
            if (manual) manual->advance(frameDt);
            if (hooks.beforeFrame) hooks.beforeFrame(engine, f);
            engine.frame();
            if (hooks.afterFrame) hooks.afterFrame(engine, f);
            backend->present();
            ++sum.frames;
            // Checked after present(), so the frame that asked to quit is still shown and counted.
            if (engine.input().quitRequested()) break;
            if (!sum.headless && backend->pacesFrames()) {
                // Keeps the deadline current while the display does the waiting, so if
                // pacesFrames() turns false later there is no backlog to catch up on.
                next = std::chrono::steady_clock::now();
            } else if (!sum.headless) {
                // Pace to 60 fps when vsync does not.
                next += std::chrono::microseconds(16667);
                // The deadline is absolute, so small oversleeps don't add up. A frame that took 10
                // ms sleeps about 6.7 ms; one that took 40 ms has missed its deadline, and
                // resetting `next` to now stops the following frames from rushing to make up the
                // loss.
                auto now = std::chrono::steady_clock::now();
                if (next > now) std::this_thread::sleep_until(next);
                else next = now;
            }
        }
        // Taken as a difference so that time counted before the loop is left out; it has to be
        // read while the engine is still alive.
        sum.simulatedSeconds = engine.time().unscaledTime - simStart;
        if (!opts.screenshot.empty() && !backend->screenshot(opts.screenshot)) {
            Log::error("The screenshot {} was not written", opts.screenshot);
            sum.exitCode = 1;
        }
    }
    backend->close();
    // Includes setup, scene loading, the screenshot and the engine's teardown, but not opening the
    // backend, which came before wallStart.
    sum.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return sum;
}

} // namespace game
