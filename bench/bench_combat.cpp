// Per-frame cost of the fight's own updates, headless and without render.
// Prints "ArrowFlight: X ms" (200 arrows in flight with their torque and record updates plus
// physics) and "RigFigures30: Y ms" (30 full figures standing, aiming and animating), each the
// median frame of the quietest of three runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "combat/ArrowController.h"
#include "combat/FigureHolder.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Canvas.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runner.h"
#include "platform/time/Time.h"
#include "util/GameLayers.h"

using namespace game;

namespace {

// Times two scenes frame by frame in simulated steps of 1/60 s. Each scene hands timeFrames a
// setup that fills a fresh engine and a tick that steers the scene before each frame, and both
// share a list of Refs kept by the scene function. The first 60 frames run untimed, the next 600
// give the median, and main prints the lowest of three such medians per scene.
constexpr int kWarmup = 60;
constexpr int kMeasured = 600;
constexpr double kDt = 1.0 / 60.0;

// Takes a copy, so the caller's order survives the sort. An even count gives the upper of the two
// middle values: 600 samples give index 300.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The manual clock and fixed seed keep simulated time and the engine's seeding independent of how
// fast the machine runs.
std::unique_ptr<Engine> makeEngine() {
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    cfg.seed = 7;
    auto e = std::make_unique<Engine>(cfg);
    content::install(*e, RunOptions{});
    return e;
}

// The engine must exist before setup runs, since setup creates objects in it. It is destroyed on
// return, before the caller's Refs, so those may outlive their objects. The tick stays outside the
// timed span: relaunching arrows or posing bows is not itself counted.
template <typename Setup, typename Tick> double timeFrames(Setup setup, Tick tick) {
    auto engine = makeEngine();
    setup();
    std::vector<double> times;
    times.reserve(kMeasured);
    for (int i = 0; i < kWarmup + kMeasured; ++i) {
        tick();
        auto t0 = std::chrono::steady_clock::now();
        engine->runFrames(1, kDt);
        auto t1 = std::chrono::steady_clock::now();
        if (i >= kWarmup) times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return median(times);
}

double arrowFlight() {
    std::vector<Ref<ArrowController>> arrows;
    Random rng(11);
    auto launch = [&rng](ArrowController* a) {
        a->transform()->setPosition({rng.range(-600.f, -300.f), rng.range(-100.f, 200.f), 0});
        float angle = rng.range(10.f, 60.f);
        a->transform()->setEulerZ(angle);
        a->status = ArrowController::ArrowStatus::idle;
        a->shot(rng.range(350.f, 600.f));
    };
    return timeFrames(
        [&] {
            GameObject* canvas = GameObject::createRect("Canvas");
            canvas->addComponent<Canvas>();
            GameObject* tpl = Resources::load("ArrowBasic");
            for (int i = 0; i < 200; ++i) {
                GameObject* go = instantiate(tpl, canvas, false);
                go->setLayer(GameLayers::ArrowA); // as the bow puts them: arrows pass through each other
                for (GameObject* d : go->descendantsBreadthFirst(true)) d->setLayer(GameLayers::ArrowA);
                auto* a = go->getComponent<ArrowController>();
                a->destroyDelay = -1; // they fly again instead of going
                arrows.emplace_back(a);
                launch(a);
            }
        },
        [&] {
            // Without relaunching, the flight would thin out as arrows land. An arrow counts as
            // spent once below -400, past 700 on the right, or out of the simulating state.
            for (auto& r : arrows)
                if (ArrowController* a = r.get()) {
                    Vec2 p = a->transform()->position().xy();
                    if (p.y < -400 || p.x > 700 || a->status != ArrowController::ArrowStatus::simulating) launch(a);
                }
        });
}

double rigFigures30() {
    std::vector<Ref<StickmanArcherController>> bows;
    return timeFrames(
        [&] {
            GameObject* canvas = GameObject::createRect("Canvas");
            canvas->addComponent<Canvas>();
            for (int i = 0; i < 30; ++i) {
                GameObject* h = GameObject::createRect("Holder", canvas);
                // Held inactive until its fields are set, so that activation builds the figure
                // from them; stickman is read straight afterwards.
                h->setActive(false);
                // Two rows of fifteen: i = 17 is column 2, row 1, so it stands at (-420, 100).
                h->rectTransform()->setAnchoredPosition({-580.f + 80.f * float(i % 15), -150.f + 250.f * float(i / 15)});
                auto* u = h->addComponent<FigureHolder>();
                u->figureName = i % 2 ? "EnemyBasic" : "StickmanBasic";
                u->watchRight = i % 2 == 0;
                u->normalType = i % 2 == 0;
                h->setActive(true);
                if (StickmanArcherCharacter* c = u->stickman.get()) bows.emplace_back(c->archer.get());
            }
        },
        [&] {
            // Simulated time, so the aiming motion does not depend on wall speed. k has already
            // been raised when the sines use it, giving the aiming figures phases 1, 3, 5 and so
            // on; the arguments stay within 0 to 1 and 0.1 to 0.9.
            float t = float(Time::time());
            int k = 0;
            for (auto& r : bows)
                if (StickmanArcherController* b = r.get()) {
                    // Half of them aim and draw, half stand idle and breathe.
                    if (k++ % 2 == 0) b->drawBow(0.5f + 0.5f * std::sin(t * 1.7f + k), 0.5f + 0.4f * std::sin(t + k));
                }
        });
}

// Other load on the machine mostly adds time, so the lowest median is the least disturbed.
double quietest(double (*fn)()) {
    double best = fn();
    for (int i = 0; i < 2; ++i) best = std::min(best, fn());
    return best;
}

} // namespace

int main() {
    Log::setConsoleEnabled(false);
    std::printf("ArrowFlight: %.3f ms\n", quietest(arrowFlight));
    std::printf("RigFigures30: %.3f ms\n", quietest(rigFigures30));
    return 0;
}
