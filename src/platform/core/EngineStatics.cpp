/*
 * Collects reset callbacks in one list and runs them in order, without emptying it.
 */
#include "platform/core/EngineStatics.h"

#include <vector>

#include "platform/core/Guard.h"

namespace game {

namespace {
// Function-local, so registrations from other files' static initialisers find it constructed.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

bool resetWithEngine(std::function<void()> reset) {
    if (reset) resets().push_back(std::move(reset));
    return true;
}

void detail::runEngineResets() {
    for (auto& r : resets()) guardCall("a static instance", "its reset", r);
}

} // namespace game
