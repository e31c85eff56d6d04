/*
 * Holds one static queue shared by all instances, which whichever instance runs next empties in
 * the order the work was added.
 */
#include "util/SequenceAction.h"

#include <exception>

#include "platform/log/Log.h"

namespace game {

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
    // The batch is moved out first because an action may call addAction, which would otherwise
    // grow the vector being looped over. Clearing the flag beforehand lets such a call set it
    // again.
    auto batch = std::move(actions);
    actions.clear();
    for (auto& action : batch) {
        // One failing action must not drop the rest of the batch.
        try {
            action();
        } catch (const std::exception& e) {
            Log::error("Queued action failed: {}", e.what());
        } catch (...) {
            Log::error("Queued action failed");
        }
    }
}

} // namespace game
