// What it costs to bring one figure into a match: a holder loads the template, copies it and
// the figure wakes and sets up its rig (colliders, limit fixes, the "normal" aspect), then runs
// its first frame. Prints "FigureBuild: X ms", the median over every template of the roster,
// each the median of several builds once its template exists, and "FigureBuildFirst: X ms",
// the median over the templates of the first figure of each: the template's own build and
// the painting of its pictures included, what the first wave of a match pays.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "combat/FigureHolder.h"
#include "content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runner.h"
#include "progression/FigureCatalogue.h"

using namespace game;

namespace {

constexpr int kBuilds = 15;
constexpr double kDt = 1.0 / 60.0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main() {
    Log::setConsoleEnabled(false);
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    cfg.seed = 7;
    Engine engine(cfg);
    content::install(engine, RunOptions{});
    GameObject* canvas = GameObject::createRect("Canvas");
    canvas->addComponent<Canvas>();
    engine.runFrames(1, kDt);

    std::vector<double> perTemplate, firsts;
    for (const auto& entry : FigureCatalogue::weapons()) {
        // The template itself is built once per match and its pictures painted once per run;
        // the first figure pays for them, the later ones only for the copy.
        {
            auto t0 = std::chrono::steady_clock::now();
            Resources::load(entry.resourceName);
            GameObject* h = GameObject::createRect("Holder", canvas);
            h->setActive(false);
            h->addComponent<FigureHolder>()->figureName = entry.resourceName;
            h->setActive(true);
            engine.runFrames(1, kDt);
            firsts.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            destroy(h);
            engine.runFrames(1, kDt);
        }
        std::vector<double> times;
        for (int i = 0; i < kBuilds; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            GameObject* h = GameObject::createRect("Holder", canvas);
            h->setActive(false);
            auto* u = h->addComponent<FigureHolder>();
            u->figureName = entry.resourceName;
            u->watchRight = i % 2 == 0;
            u->normalType = i % 2 == 0;
            h->setActive(true);
            engine.runFrames(1, kDt); // its start and first posed frame
            auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            destroy(h);
            engine.runFrames(1, kDt);
        }
        perTemplate.push_back(median(times));
    }
    std::printf("FigureBuild: %.3f ms\n", median(perTemplate));
    std::printf("FigureBuildFirst: %.3f ms\n", median(firsts));
    return 0;
}
