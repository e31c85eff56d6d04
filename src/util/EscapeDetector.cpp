/*
 * Enabling a detector adds it to the sorted shared list and pushes a handler onto the back-key
 * route; disabling undoes both.
 */
#include "util/EscapeDetector.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/BackKey.h"

namespace game {

void EscapeDetector::onEnable() {
    std::erase(escapers, this);
    escapers.push_back(this);
    // A stable sort keeps the latest enabled detector last among equal orders.
    std::stable_sort(escapers.begin(), escapers.end(), [](const EscapeDetector* a, const EscapeDetector* b) {
        return a->invokeOrder < b->invokeOrder;
    });
    Ref<EscapeDetector> self = this;
    token_ = BackKeyRoute::get().push(
        [self] {
            if (self) self->onEscape.raise();
        },
        invokeOrder);
}

void EscapeDetector::onDisable() {
    std::erase(escapers, this);
    // Looks the engine and route up without creating them, as either may be absent.
    if (Engine* e = Engine::currentOrNull())
        if (auto* route = e->findSystem<BackKeyRoute>()) route->pop(token_);
    token_ = 0;
}

void EscapeDetector::onDestroy() { onDisable(); }

} // namespace game
