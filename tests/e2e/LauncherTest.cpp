// The launcher as a new player meets it: command lines, scene names, screenshots, timing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Runner.h"
#include "support/TestSupport.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Takes the list by value so that the program's name can be put in front without touching the
// caller's list.
app::LaunchRequest parse(std::vector<std::string> args) {
    args.insert(args.begin(), "stickarchers");
    return app::parseLaunchOptions(args);
}

TEST(LaunchOptions, BadCommandLinesAreRefusedWithOneClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* says; // a fragment of the one message
    };
    // The numbers sit at or past the limits: 99999999999 does not fit a 32-bit int, and
    // 18446744073709551616 is 2 to the 64th, one more than the largest seed. Some cases break a
    // rule between options, such as a screenshot from a run of 0 frames.
    const Case cases[] = {
        {{"--frames", "-5"}, "--frames needs a whole number of frames, 0 or more (got '-5')"},
        {{"--frames", "ten"}, "(got 'ten')"},
        {{"--frames", "12x"}, "(got '12x')"},
        {{"--frames", "99999999999"}, "(got '99999999999')"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615 (got '-1')"},
        {{"--seed", "18446744073709551616"}, "(got '18446744073709551616')"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--screenshot", "/no/such/folder/shot.png"}, "the folder /no/such/folder does not exist"},
        {{"--frames", "0", "--screenshot", "shot.png"}, "needs at least one frame"},
        {{"--bogus"}, "--bogus"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "/dev/full"}, "--screenshot /dev/full is not a regular file"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir", "/dev/null"}, "--data-dir /dev/null is a file, not a folder"},
        {{"--hold-fire"}, "--hold-fire only works with --autoplay"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        app::LaunchRequest r = parse(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
    }
}

TEST(LaunchOptions, GoodCommandLinesRunWithTheirValues) {
    app::LaunchRequest r = parse({"--headless", "--frames", "0", "--seed", "18446744073709551615", "--scene", "AnimShowcase"});
    // Exit codes have three meanings here: -1 lets the game run, 0 ends after the help text, and 2
    // refuses the command line.
    EXPECT_EQ(r.exitCode, -1) << r.message;
    EXPECT_TRUE(r.opts.headless);
    // Zero frames is a valid count by itself; it is refused only together with a screenshot.
    EXPECT_EQ(r.opts.frames, 0);
    EXPECT_EQ(r.opts.seed, 18446744073709551615ull);
    EXPECT_EQ(r.opts.scene, "AnimShowcase");
    EXPECT_EQ(parse({}).opts.frames, -1) << "no count: until the window closes";
    app::LaunchRequest help = parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--screenshot"), std::string::npos);
}

TEST(LaunchOptions, DriversThatShowNothingAreNoDisplay) {
    EXPECT_FALSE(videoDriverShowsWindows("offscreen"));
    EXPECT_FALSE(videoDriverShowsWindows("dummy"));
    EXPECT_FALSE(videoDriverShowsWindows(nullptr));
    EXPECT_TRUE(videoDriverShowsWindows("x11"));
    EXPECT_TRUE(videoDriverShowsWindows("wayland"));
    // The last argument replaces a value that is already set, and the variable stays set for the
    // rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_FALSE(displayAvailable());
}

// Runs the whole game loop with two tiny scenes in place of the real content: three headless
// frames with a temporary data folder. Tests change opts or hooks before they call runGame.
class RunGameTest : public ::testing::Test {
protected:
    RunGameTest() {
        opts.headless = true;
        opts.frames = 3;
        opts.dataDir = dir.path().string();
        // The order of registration matters: the unknown scene message lists Alpha before Beta.
        hooks.setup = [](Engine& e, const RunOptions&) {
            e.scenes().registerScene("Alpha", [] { GameObject::createRect("A"); });
            e.scenes().registerScene("Beta", [] { GameObject::createRect("B"); });
        };
    }
    test::TempDir dir;
    RunOptions opts;
    RunHooks hooks;
};

TEST_F(RunGameTest, UnknownSceneIsOneErrorThatNamesTheScenes) {
    opts.scene = "Gamma";
    LogCapture log;
    RunSummary s = runGame(opts, hooks);
    EXPECT_EQ(s.exitCode, 2);
    EXPECT_EQ(s.frames, 0);
    size_t errors = 0;
    // The comparison adds 1 for an error line and 0 for others. Counting them catches a second
    // error that a search for the message would miss.
    for (const LogLine& l : log.lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unknown scene 'Gamma'; the scenes are: Alpha, Beta"));
}

TEST_F(RunGameTest, ScreenshotsAreWrittenOrTheRunFails) {
    opts.screenshot = (dir.path() / "shot.png").string();
    RunSummary ok = runGame(opts, hooks);
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_GT(fs::file_size(opts.screenshot), 0u);

    // A folder that vanishes between the check and the write still fails the run.
    opts.screenshot = (dir.path() / "gone" / "shot.png").string();
    fs::create_directories(dir.path() / "gone");
    // The folder exists when the run starts and is removed after a frame, so only the write at the
    // end can fail. That gives exit code 1, where a bad request gives 2.
    hooks.afterFrame = [&](Engine&, int) { fs::remove_all(dir.path() / "gone"); };
    LogCapture log;
    RunSummary bad = runGame(opts, hooks);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "was not written"));
    EXPECT_FALSE(log.contains("draws nothing"));
}

TEST_F(RunGameTest, LoadingTimeIsNotTheFirstFramesDelta) {
    // A slow start: the clock moves five seconds while the game sets up.
    auto setup = hooks.setup;
    hooks.setup = [setup](Engine& e, const RunOptions& o) {
        setup(e, o);
        // Runs before the first frame. If this time were counted, the first delta would be about 5
        // seconds instead of 1/60, and the total about 6 instead of 1.
        e.manualClock()->advance(5.0);
    };
    std::vector<float> deltas;
    hooks.afterFrame = [&](Engine&, int) { deltas.push_back(Time::unscaledDeltaTime()); };
    opts.frames = 60;
    RunSummary s = runGame(opts, hooks);
    ASSERT_EQ(deltas.size(), 60u);
    EXPECT_NEAR(deltas.front(), 1 / 60.f, 1e-5);
    EXPECT_NEAR(s.simulatedSeconds, 1.0, 1e-3);
}

TEST_F(RunGameTest, AWindowThatCannotBeShownPlaysTheHeadlessDemo) {
    // SDL's dummy driver opens windows nobody can see.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    opts.headless = false;
    // With -1 a window would run until it is closed. The fallback has nobody to close it, so it
    // must bring its own end, kHeadlessFrames.
    opts.frames = -1;
    LogCapture log;
    RunSummary s = runGame(opts, hooks);
    EXPECT_TRUE(s.headless);
    EXPECT_EQ(s.frames, RunOptions::kHeadlessFrames) << "the demo ends by itself";
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot be shown (video driver 'dummy'): playing a 600-frame demo headless"));
    EXPECT_EQ(s.exitCode, 0);
}

} // namespace
