/*
 * Times one frame of the engine core under two loads: many objects with a tiny update, and many
 * coroutines waiting on timers. Each benchmark builds its own engine and scene before the timed
 * loop, so only runFrames(1) is measured.
 */
#include <memory>

#include "FigureReporter.h"
#include "platform/core/Engine.h"

using namespace game;

namespace {

class Mover : public Component {
    GAME_COMPONENT(Mover)
public:
    float speed = 1;
    float acc = 0;
    // One multiply and one add, so the frame's cost is largely the engine reaching 10000
    // components.
    void update() override { acc += speed * Time::deltaTime(); }
};

class Pulse : public Component {
    GAME_COMPONENT(Pulse)
public:
    int resumes = 0;
    Routine loop(float period) {
        for (;;) {
            co_await WaitForSeconds(period);
            ++resumes;
        }
    }
};

std::unique_ptr<Engine> makeEngine() {
    Log::setConsoleEnabled(false);
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    return std::make_unique<Engine>(cfg);
}

void CoreFrame10kObjects(benchmark::State& state) {
    auto engine = makeEngine();
    for (int i = 0; i < 10000; ++i) GameObject::create("o")->addComponent<Mover>()->speed = float(i);
    // Two untimed frames keep first-frame work out of the figure.
    engine->runFrames(2);
    for (auto _ : state) engine->runFrames(1);
}
BENCHMARK(CoreFrame10kObjects)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void CoreFrame1kRoutines(benchmark::State& state) {
    auto engine = makeEngine();
    // Ten groups of 100 routines, with periods from 0.001 s to 0.451 s in steps of 0.05 s.
    for (int i = 0; i < 1000; ++i) {
        auto* p = GameObject::create("r")->addComponent<Pulse>();
        // Periods spread so some routines resume every frame and the rest wait.
        p->startRoutine(p->loop(0.001f + 0.05f * float(i % 10)));
    }
    engine->runFrames(2);
    for (auto _ : state) engine->runFrames(1);
}
BENCHMARK(CoreFrame1kRoutines)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return game::bench::runAll(argc, argv); }
