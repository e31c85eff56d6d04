// Desktop launcher: options only choose backends; the game itself takes no command line.
#include <CLI/CLI.hpp>
#include <memory>
#include <fmt/format.h>

#include "content/AutoPlayer.h"
#include "content/Content.h"
#include "platform/log/Log.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Runner.h"

int main(int argc, char** argv) {
    CLI::App app{"Stick Archers"};
    game::RunOptions opts;
    app.add_flag("--headless", opts.headless, "Run without a window");
    app.add_option("--frames", opts.frames, "Stop after this many frames");
    app.add_option("--seed", opts.seed, "Seed of the random source");
    app.add_option("--scene", opts.scene, "Scene to start in");
    app.add_option("--screenshot", opts.screenshot, "Write the last frame as PNG");
    app.add_option("--data-dir", opts.dataDir, "Folder for saved data");
    bool autoplay = false;
    app.add_flag("--autoplay", autoplay, "A demo bot plays the player's side");
    CLI11_PARSE(app, argc, argv);

    if (!opts.headless && !game::displayAvailable()) {
        opts.headless = true;
        if (opts.frames < 0) opts.frames = game::RunOptions::kHeadlessFrames;
        fmt::print("No display found: playing a {}-frame demo headless.\n", opts.frames);
    }
    game::RunHooks hooks;
    hooks.setup = [](game::Engine& e, const game::RunOptions& o) { game::content::install(e, o); };
    auto bot = std::make_shared<game::content::AutoPlayer>();
    if (autoplay) hooks.afterFrame = [bot](game::Engine& e, int frame) { bot->afterFrame(e, frame); };
    game::RunSummary s = game::runGame(opts, hooks);
    fmt::print("Ran {} frames ({}), {:.2f} simulated seconds, {:.0f} ms wall\n", s.frames,
               s.headless ? "headless" : "window", s.simulatedSeconds, s.wallMs);
    return s.exitCode;
}
