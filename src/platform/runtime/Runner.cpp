#include "platform/runtime/Runner.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/runtime/Backend.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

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

RunSummary runGame(const RunOptions& opts, const RunHooks& hooks) {
    RunSummary sum;
    sum.headless = opts.headless;
    // Headless runs only draw when a screenshot is wanted; the rest skip drawing entirely.
    auto makeQuiet = [&] { return opts.screenshot.empty() ? makeNullBackend() : makeHeadlessBackend(); };
    std::unique_ptr<Backend> backend =
        opts.headless ? makeQuiet() : makeSdlWindowBackend(opts.width, opts.height, "Stick Archers");
    if (!backend->open()) {
        Log::error("The window could not open; running headless instead");
        backend = makeQuiet();
        backend->open();
        sum.headless = true;
    }
    EngineConfig cfg;
    cfg.seed = opts.seed;
    std::shared_ptr<ManualClock> manual;
    if (sum.headless) {
        manual = std::make_shared<ManualClock>();
        cfg.clock = manual;
    }
    auto wallStart = std::chrono::steady_clock::now();
    int frames = opts.frames >= 0 ? opts.frames : (sum.headless ? RunOptions::kHeadlessFrames : -1);
    {
        // Declared before the engine so objects destroyed with it can still write; saved at exit.
        Prefs::Session prefs(appDataDir(opts.dataDir));
        Engine engine(cfg);
        if (hooks.setup) hooks.setup(engine, opts);
        auto& scenes = engine.scenes();
        std::string first = opts.scene;
        if (first.empty() && scenes.sceneCount() > 0) first = scenes.sceneByIndex(0).name;
        if (!first.empty() && !scenes.loadSceneNow(first)) {
            Log::error("Unknown scene '{}'", first);
            sum.exitCode = 2;
            return sum;
        }
        const double frameDt = 1.0 / 60.0;
        auto next = std::chrono::steady_clock::now();
        double simStart = engine.time().unscaledTime;
        for (int f = 0; frames < 0 || f < frames; ++f) {
            if (!backend->pumpEvents(engine.input())) break;
            if (manual) manual->advance(frameDt);
            engine.frame();
            if (hooks.afterFrame) hooks.afterFrame(engine, f);
            backend->present();
            ++sum.frames;
            if (engine.input().quitRequested() || Application::quitRequested()) break;
            if (!sum.headless) {
                // Pace to 60 fps when vsync does not.
                next += std::chrono::microseconds(16667);
                auto now = std::chrono::steady_clock::now();
                if (next > now) std::this_thread::sleep_until(next);
                else next = now;
            }
        }
        sum.simulatedSeconds = engine.time().unscaledTime - simStart;
        if (!opts.screenshot.empty() && !backend->screenshot(opts.screenshot))
            Log::warning("No screenshot written: this backend draws nothing yet");
    }
    backend->close();
    sum.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    return sum;
}

} // namespace game
