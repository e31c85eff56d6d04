#include "util/SequenceAction.h"

#include "platform/core/EngineStatics.h"
#include "platform/core/Guard.h"

namespace game {

namespace {
// Work queued for one run is not carried into the next.
[[maybe_unused]] const bool queueReset = resetWithEngine([] { SequenceAction::clearAll(); });
} // namespace

void SequenceAction::addAction(std::function<void()> action) {
    if (!action) return;
    actions.push_back(std::move(action));
    haveAction = true;
}

void SequenceAction::clearAll() {
    actions.clear();
    haveAction = false;
}

void SequenceAction::awake() {
    if (UpdateOnAwake) drain();
}

void SequenceAction::start() {
    if (UpdateOnStart) drain();
}

void SequenceAction::drain() {
    if (!haveAction) return;
    haveAction = false;
    auto batch = std::move(actions);
    actions.clear();
    for (auto& action : batch) {
        // One failing action must not drop the rest of the batch.
        guardCall("the action queue", "a queued action", action);
    }
}

} // namespace game
