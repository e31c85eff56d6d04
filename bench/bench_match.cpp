// A match's cost. Prints
//   "MatchFrame: X ms"        a busy level (30, challenge, a field of archers all shooting, about a
//                             hundred arrows in the air): one frame of logic and physics, no render;
//   "MatchFrame400Arrows", "MatchFrame1600Arrows": the same with that many more arrows flying, and
//                             their ratio (arrows should cost each about the same however many);
//   "MatchPhysicsStep", "MatchBox2DStep": in the busy level, our fixed physics step and Box2D's
//                             own step inside it, same run, and their ratio (what our layer adds);
//   "RenderMatchFrame: Y ms"  the same busy frame with the offscreen renderer drawing it (logic
//                             included; the device draws a frame on its own threads while the
//                             next one is made, so a frame costs the longer of the two, and the
//                             wait for the one before is in it), with the raster threads it used;
//   "RenderMatchFullRedraw1T" the device's own time drawing that frame whole (every tile, no kept
//                             pixels) on one raster thread;
//   "MatchSpeed: Z x"         simulated seconds per wall second of a headless bot playing level 5
//                             from the menu's start to its result, warm: a second level in the
//                             same run, so first-use pictures and sounds are not counted (the
//                             cold figure of a whole process is HeadlessLevelSpeed).
// Frame figures are the median frame of the quietest of three runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>
#include <sys/resource.h>
#include <vector>

#include "combat/ArrowController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "content/AutoPlayer.h"
#include "content/Content.h"
#include "content/MainMenu.h"
#include "match/MatchHud.h"
#include "match/MatchController.h"
#include "opponents/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Canvas.h"
#include "platform/render/RenderDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderServer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/FigureCatalogue.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kEnemies = 16;
constexpr int kExtraArrows = 84; // with the archers' own, about a hundred in the air

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Match {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderDevice> device;
    std::vector<Ref<ArrowController>> arrows;
    Random rng{11};

    explicit Match(int level, int mode) {
        Log::setConsoleEnabled(false);
        Screen::set(1280, 720, 160);
        Prefs::use(PreferenceStore::inMemory());
        EngineConfig cfg;
        cfg.clock = clock;
        cfg.seed = 7;
        engine = std::make_unique<Engine>(cfg);
        content::install(*engine, RunOptions{});
        PlayerLevel::set(float(level));
        TutorialProgress::setStep(TutorialStep::Finished);
        MatchMode::set(mode);
        engine->scenes().loadSceneNow("PlayingScene");
        engine->runFrames(2, kDt);
    }
    ~Match() {
        engine.reset();
        Prefs::close();
    }

    static void endure(StickmanArcherCharacter* c) {
        if (HealthController* h = c ? c->health.get() : nullptr) h->maximumHealth = h->currentHealth = 1e9f;
    }

    // The field at its fullest: archers only (a bomber would end it), none of them falling.
    void fill(int extraArrows = kExtraArrows) {
        WaveSpawner* s = WaveSpawner::instance();
        s->stopAllRoutines();
        s->cancelInvoke();
        s->formationWeights.assign(15, 0);
        s->formationWeights[0] = 100;
        for (int i = 0; i < kEnemies; ++i) s->spawnStickarcher();
        s->cancelInvoke();
        for (auto& c : MatchState::current().regulars) endure(c.get());
        endure(MatchController::instance()->player.get());
        GameObject* canvas = GameObject::findByName("PlayingCanvas");
        GameObject* tpl = Resources::load("ArrowEnemyBasic");
        for (int i = 0; i < extraArrows && tpl && canvas; ++i) {
            GameObject* go = instantiate(tpl, canvas, false);
            go->setLayer(GameLayers::ArrowB);
            for (GameObject* d : go->descendantsBreadthFirst(true)) d->setLayer(GameLayers::ArrowB);
            auto* a = go->getComponent<ArrowController>();
            a->destroyDelay = -1;
            arrows.emplace_back(a);
            launch(a);
        }
        engine->runFrames(120, kDt); // everyone has drawn and shot
    }
    void launch(ArrowController* a) {
        a->transform()->setPosition({rng.range(200.f, 450.f), rng.range(-120.f, 100.f), 0});
        a->transform()->setEulerZ(rng.range(120.f, 170.f));
        a->status = ArrowController::ArrowStatus::idle;
        a->shot(rng.range(350.f, 550.f));
    }
    void relaunchLanded() {
        for (auto& r : arrows)
            if (ArrowController* a = r.get()) {
                Vec2 p = a->transform()->position().xy();
                if (p.y < -300 || p.x < -700 || a->status != ArrowController::ArrowStatus::simulating) launch(a);
            }
    }
    int arrowsInAir() const {
        int n = 0;
        for (auto* a : GameObject::findObjectsOfType<ArrowController>())
            if (!a->gameObject()->isTemplate() && a->status == ArrowController::ArrowStatus::simulating) ++n;
        return n;
    }
};

// Processor time of every thread of the program so far.
double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

struct BusyOptions {
    bool render = false;
    int extraArrows = kExtraArrows;
    int rasterThreads = 0;       // 0: the device's own choice
    bool redrawEverything = false;
};

struct BusyResult {
    double frameMs = 0;   // median frame
    double drawMs = 0;    // median of the device's own drawing time
    double cpuMs = 0;     // processor time (all threads) a frame took on average
    double stepMs = 0, box2dMs = 0; // per fixed step: ours, and Box2D's inside it
    int inAir = 0, enemies = 0, threads = 0;
};

BusyResult busyFrame(const BusyOptions& o) {
    Match m(30, 1);
    SoftwareDevice* soft = nullptr;
    if (o.render) {
        auto dev = std::make_unique<SoftwareDevice>(1280, 720, 1.0, o.rasterThreads);
        dev->setRedrawEverything(o.redrawEverything);
        soft = dev.get();
        m.device = std::move(dev);
        m.engine->system<RenderServer>().setTarget(m.device.get());
    }
    m.fill(o.extraArrows);
    PhysicsWorld& world = m.engine->system<PhysicsWorld>();
    world.timeSteps = true;
    world.stepTimes = {};
    std::vector<double> times, draws;
    int air = 0;
    double cpu0 = cpuMs(), cpuOut = 0;
    for (int i = 0; i < 600; ++i) {
        double c0 = cpuMs();
        m.relaunchLanded();
        cpuOut += cpuMs() - c0;
        auto t0 = std::chrono::steady_clock::now();
        m.engine->runFrames(1, kDt);
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        c0 = cpuMs();
        if (soft) draws.push_back(soft->lastDrawMs());
        air += m.arrowsInAir();
        cpuOut += cpuMs() - c0;
    }
    BusyResult r;
    r.cpuMs = (cpuMs() - cpu0 - cpuOut) / 600;
    r.inAir = air / 600;
    r.enemies = int(MatchState::current().regulars.size());
    r.frameMs = median(times);
    r.drawMs = median(draws);
    r.threads = soft ? soft->threads() : 0;
    if (world.stepTimes.steps > 0) {
        r.stepMs = world.stepTimes.stepMs / world.stepTimes.steps;
        r.box2dMs = world.stepTimes.box2dMs / world.stepTimes.steps;
    }
    world.timeSteps = false;
    m.engine->system<RenderServer>().setTarget(nullptr);
    return r;
}

// The quietest of three runs, by the figure `by` picks.
template <typename By> BusyResult quietest(const BusyOptions& o, By by) {
    BusyResult best = busyFrame(o);
    for (int i = 0; i < 2; ++i)
        if (BusyResult r = busyFrame(o); by(r) < by(best)) best = r;
    return best;
}

// The main thread's own CPU time: steadier than the wall clock on a busy machine, for comparing
// changes while profiling.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// One bot-played level 5 from the menu's start to its result, in a freshly loaded playing
// scene; the wall time it took.
double playLevel5(Match& m, double* simulated, double* cpu = nullptr) {
    PlayerLevel::set(5);
    m.engine->scenes().loadSceneNow("PlayingScene");
    content::AutoPlayer bot;
    content::MenuPlayer menuBot; // the menu's start, as the launcher's bot presses it
    double cpu0 = threadCpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    int f = 0;
    for (; f < 60 * 300 && bot.report().result == "running"; ++f) {
        m.clock->advance(kDt);
        m.engine->frame();
        menuBot.afterFrame(*m.engine, f);
        bot.afterFrame(*m.engine, f);
    }
    if (bot.report().result == "running") std::fprintf(stderr, "MatchSpeed: level 5 did not end in 300 s\n");
    *simulated = f * kDt;
    if (cpu) *cpu = threadCpuSeconds() - cpu0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A function of its own so that a profiler can count the timed levels alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*timedLevel5*').
[[gnu::noinline]] double timedLevel5(Match& m, double* simulated, double* cpu) { return playLevel5(m, simulated, cpu); }

// timed > 1 plays more timed levels (for a profiler) and gives the speed over all of them.
double matchSpeed(double* simulated, int timed = 1) {
    Match m(5, 0);
    // Pictures, sounds and figure templates are made the first time something needs them, once
    // per run of the game: a first level makes them untimed, the second one is the play speed.
    double warm = 0;
    playLevel5(m, &warm);
    double wall = 0, sim = 0;
    for (int i = 0; i < timed; ++i) {
        double cpu = 0;
        double w = timedLevel5(m, simulated, &cpu);
        if (timed > 1)
            std::fprintf(stderr, "  level 5 #%d: %.1f simulated s, %.0f x (%.0f x of main-thread CPU time)\n", i + 1, *simulated,
                         *simulated / w, *simulated / cpu);
        wall += w;
        sim += *simulated;
    }
    return wall > 0 ? sim / wall : 0;
}

} // namespace

int main(int argc, char** argv) {
    // "speed [N]" runs only the play-speed figure, over N timed levels, for profiling it on its own.
    if (argc > 1 && std::string_view(argv[1]) == "speed") {
        double sim = 0;
        double speed = matchSpeed(&sim, argc > 2 ? std::max(1, std::atoi(argv[2])) : 1);
        std::printf("MatchSpeed: %.0f x (%.1f simulated seconds of level 5)\n", speed, sim);
        return 0;
    }
    // "render [N]" runs only the drawn busy frame, N times, for profiling the renderer on its own.
    if (argc > 1 && std::string_view(argv[1]) == "render") {
        int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
        for (int i = 0; i < runs; ++i) {
            BusyResult r = busyFrame({.render = true});
            std::printf("RenderMatchFrame: %.3f ms (%.2f ms of processor time, all threads; %d raster threads)\n", r.frameMs,
                        r.cpuMs, r.threads);
        }
        return 0;
    }
    // "arrows N" runs only the logic frame with N more arrows flying, for profiling.
    if (argc > 2 && std::string_view(argv[1]) == "arrows") {
        BusyResult r = busyFrame({.extraArrows = std::max(0, std::atoi(argv[2]))});
        std::printf("MatchFrame: %.3f ms (%d arrows in the air on average)\n", r.frameMs, r.inAir);
        return 0;
    }
    auto byFrame = [](const BusyResult& r) { return r.frameMs; };
    BusyResult busy = quietest({}, byFrame);
    BusyResult a400 = quietest({.extraArrows = 400}, byFrame);
    BusyResult a1600 = quietest({.extraArrows = 1600}, byFrame);
    BusyResult drawn = quietest({.render = true}, byFrame);
    BusyResult whole = quietest({.render = true, .rasterThreads = 1, .redrawEverything = true},
                                [](const BusyResult& r) { return r.drawMs; });
    double sim = 0;
    double speed = matchSpeed(&sim);
    std::printf("MatchFrame: %.3f ms (%d archers, %d arrows in the air on average)\n", busy.frameMs, busy.enemies, busy.inAir);
    std::printf("MatchFrame400Arrows: %.3f ms (%d arrows in the air on average)\n", a400.frameMs, a400.inAir);
    std::printf("MatchFrame1600Arrows: %.3f ms (%d arrows in the air on average; %.2f x the 400)\n", a1600.frameMs,
                a1600.inAir, a400.frameMs > 0 ? a1600.frameMs / a400.frameMs : 0);
    std::printf("MatchPhysicsStep: %.3f ms\n", busy.stepMs);
    std::printf("MatchBox2DStep: %.3f ms (our step is %.2f x Box2D's)\n", busy.box2dMs,
                busy.box2dMs > 0 ? busy.stepMs / busy.box2dMs : 0);
    std::printf("RenderMatchFrame: %.3f ms (%d raster threads)\n", drawn.frameMs, drawn.threads);
    std::printf("RenderMatchFullRedraw1T: %.3f ms\n", whole.drawMs);
    std::printf("MatchSpeed: %.0f x (warm: %.1f simulated seconds of a second level 5)\n", speed, sim);
    return 0;
}
