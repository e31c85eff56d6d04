#include "util/EscapeDetector.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace game {

void EscapeDetector::onEnable() {
    std::erase(escapers, this);
    escapers.push_back(this);
    std::stable_sort(escapers.begin(), escapers.end(), [](const EscapeDetector* a, const EscapeDetector* b) {
        return a->invokeOrder < b->invokeOrder;
    });
}

void EscapeDetector::onDisable() { std::erase(escapers, this); }

void EscapeDetector::onDestroy() { std::erase(escapers, this); }

void EscapeDetector::update() {
    if (!Engine::current().input().backKeyDown()) return;
    uint64_t frame = Time::frameCount();
    // A listener that closes its panel may hand the top spot to another detector whose update
    // comes later this frame; one press still reaches one listener.
    if (handledFrame_ == frame || escapers.empty() || escapers.back() != this) return;
    handledFrame_ = frame;
    onEscape.raise();
}

} // namespace game
