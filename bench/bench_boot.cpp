// StartFirstFrame: from process start to the first presented frame of the boot scene, drawn
// offscreen. StartToMenu: from process start to the menu taking input, on real time paced at
// 60 fps as a window is, with the local services answering at once (names resolve, the ad
// network answers with no fill); the boot's own fixed waits are printed beside it. Each figure is the median of fresh processes:
// the program runs itself once per sample.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "menus/MainMenuController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderServer.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Runner.h"
#include "platform/services/HostResolver.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/BackKey.h"
#include "services/LoadingOverlay.h"

extern char** environ;

using namespace game;

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

class InstantResolver : public HostResolver {
public:
    std::shared_ptr<HostLookup> resolve(const std::string&) override {
        auto l = std::make_shared<HostLookup>();
        l->resolve();
        return l;
    }
    int wifiState() override { return WIFI_STATE_ENABLED; }
    std::string systemVersion() override { return "bench"; }
};

void phase(const char* what) {
    if (std::getenv("BENCH_PHASES")) std::fprintf(stderr, "%s %lld\n", what, nowNs() / 1000000);
}

int firstFrame() {
    phase("main");
    Log::setConsoleEnabled(false);
    Prefs::use(PreferenceStore::inMemory());
    auto backend = std::getenv("BENCH_NULL") ? makeNullBackend() : makeHeadlessBackend();
    backend->open();
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    Engine engine(cfg);
    backend->engineStarted();
    engine.system<BackKeyRoute>();
    phase("engine");
    content::install(engine, RunOptions{});
    phase("install");
    engine.scenes().loadSceneNow(engine.scenes().sceneByIndex(0).name);
    phase("load");
    engine.manualClock()->advance(1.0 / 60);
    engine.frame();
    phase("frame");
    backend->present();
    phase("present");
    std::printf("%lld\n", nowNs());
    std::fflush(stdout);
    std::_Exit(0); // the figure is taken; tearing down is not part of it
}

int toMenu() {
    Log::setConsoleEnabled(false);
    AudioSystem::setBackendChoice(AudioBackendChoice::Null); // no sound device on a bench machine
    Prefs::use(PreferenceStore::inMemory());
    Engine engine; // the system clock: real time
    engine.system<BackKeyRoute>();
    engine.system<Reachability>().setResolver(std::make_unique<InstantResolver>());
    content::install(engine, RunOptions{});
    engine.scenes().loadSceneNow(engine.scenes().sceneByIndex(0).name);
    if (LocalAdNetwork* ads = Services::get().localAds()) {
        ads->settings().latency = 0;
        ads->settings().latencyJitter = 0;
        ads->settings().fillRate = 0;
    }
    // Paced like a window at 60 fps, with no cap on frames: a minute of wall time without the
    // menu is a failure, not a figure.
    const auto frameTime = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    const auto giveUp = next + std::chrono::seconds(60);
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < giveUp) {
        engine.frame();
        LoadingOverlay* overlay = LoadingOverlay::instance();
        reached = MainMenuController::instance() && overlay && overlay->dismissed;
        next += frameTime;
        if (!reached) std::this_thread::sleep_until(next);
    }
    if (!reached) std::_Exit(1);
    std::printf("%lld\n", nowNs());
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs this program with `mode` and returns milliseconds from the spawn to the time it printed.
double sample(const char* self, const char* mode) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    const long long start = nowNs();
    if (posix_spawn(&pid, self, &fa, nullptr, argv, environ) != 0) return -1;
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    char buf[64] = {};
    ssize_t n = read(out[0], buf, sizeof buf - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n <= 0) return -1;
    return static_cast<double>(std::atoll(buf) - start) / 1e6;
}

double median(const char* self, const char* mode, int runs) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        if (double ms = sample(self, mode); ms >= 0) v.push_back(ms);
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bank's sounds and their lengths in samples, made here in full: the numbers the sound
// table gives so that silent runs never make them.
int soundLengths() {
    Log::setConsoleEnabled(false);
    Prefs::use(PreferenceStore::inMemory());
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    Engine engine(cfg);
    content::install(engine, RunOptions{});
    for (const SoundEntry& e : SoundBank::sounds()) std::printf("%s %zu\n", e.name, e.make().size());
    return 0;
}

// Every painted sprite's size and a digest of its pixels: run before and after changing a
// recipe or the painting kit to see that no picture moved by a bit.
int spriteDigest() {
    Log::setConsoleEnabled(false);
    Prefs::use(PreferenceStore::inMemory());
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    Engine engine(cfg);
    content::install(engine, RunOptions{});
    if (const char* t = std::getenv("BENCH_PAINT_THREADS")) engine.system<RenderServer>().paintThreads = std::atoi(t);
    SpriteRegistry& sprites = engine.system<RenderServer>().sprites();
    for (int id = 0; id < sprites.count(); ++id) {
        long long t0 = nowNs();
        const SpriteData* d = sprites.get(id);
        if (!d) continue;
        if (std::getenv("BENCH_PHASES")) std::fprintf(stderr, "%s %.3f ms\n", sprites.names()[id].c_str(), (nowNs() - t0) / 1e6);
        uint64_t h = 1469598103934665603ull;
        auto eat = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        for (uint32_t px : d->pixels) eat(px);
        for (float f : {d->pivot.x, d->pivot.y, d->borderLeft, d->borderBottom, d->borderRight, d->borderTop}) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            eat(bits);
        }
        std::printf("%s %dx%d %016llx\n", sprites.names()[id].c_str(), d->width, d->height, static_cast<unsigned long long>(h));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--sound-lengths") == 0) return soundLengths();
    if (argc > 1 && std::strcmp(argv[1], "--sprite-digest") == 0) return spriteDigest();
    if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) return firstFrame();
    if (argc > 1 && std::strcmp(argv[1], "--to-menu") == 0) return toMenu();
    const char* self = "/proc/self/exe";
    char path[4096] = {};
    if (ssize_t n = readlink(self, path, sizeof path - 1); n > 0) self = path;
    double first = median(self, "--first-frame", 7);
    if (first < 0) std::printf("StartFirstFrame: failed (no frame)\n");
    else std::printf("StartFirstFrame: %.1f ms\n", first);
    // The boot's fixed waits: 1 s, two fake phases of 101 waits of 0.01 s, the overlay's 1 s.
    const double fixedMs = 1000 + 2 * 101 * 10 + 1000;
    double menu = median(self, "--to-menu", 3);
    if (menu < 0) std::printf("StartToMenu: failed (the menu took no input within 60 s)\n");
    else std::printf("StartToMenu: %.1f ms (paced at 60 fps; the boot's fixed waits are %.0f ms of it)\n", menu, fixedMs);
    return 0;
}
