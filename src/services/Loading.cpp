/*
 * Counts up to a random percentage before the scene load begins, then adds the load's real
 * progress on top. LoadLevel stops a running count first, so two routines never write the bar
 * together.
 */
#include "services/Loading.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace game {

void Loading::start() { LoadLevel(sceneToLoad); }

void Loading::LoadLevel(int scene) {
    stopRoutine(routine_);
    routine_ = startRoutine(loadRoutine(scene));
}

void Loading::show(int percent, float fill) {
    if (Text* t = textProcess.get()) t->text = std::to_string(percent) + "%";
    if (Image* img = imageProcess.get()) img->fillAmount = fill;
}

Routine Loading::loadRoutine(int scene) {
    show(0, 0);
    co_await WaitForSeconds(0.3f);
    const int s = 60 + Random::global().range(0, 10000) % 20;
    // s lies between 60 and 79, so the wait stays positive: 0.8 s for 60, 0.04 s for 79. A higher
    // target gets a shorter wait before its longer count.
    co_await WaitForSeconds(3.2f - 0.04f * static_cast<float>(s));
    for (int i = 0; i < s; ++i) {
        show(i, static_cast<float>(i) / 100.f);
        co_await WaitForSeconds(0.03f);
    }
    co_await WaitForSeconds(0.5f);
    auto op = Engine::current().scenes().loadSceneAsync(scene);
    if (!op) co_return;
    while (!op->isDone) {
        // Progress 0.9 maps to 60 points. With s at 70, progress 0.45 already gives 30 + 70 = 100,
        // and the clamp holds it there.
        const int k = static_cast<int>(mathf::roundHalfEven(op->progress / 0.9 * 60));
        show(std::min(100, k + s), std::min(1.f, static_cast<float>(k + s) / 100.f));
        co_await NextFrame{};
    }
}

} // namespace game
