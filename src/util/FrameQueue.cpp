/*
 * Collects callbacks in one list per engine and runs them in batches: addAction appends and raises
 * a flag, and drain takes the whole list and runs it in the order added.
 */
#include "util/FrameQueue.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"

namespace game {

namespace {
struct ActionQueue : EngineSystem {
    std::vector<std::function<void()>> actions;
    bool haveAction = false;
};

ActionQueue& queue() { return Engine::current().system<ActionQueue>(); }
} // namespace

void FrameQueue::addAction(std::function<void()> action) {
    // Calling an empty std::function would throw, so it is not queued.
    if (!action) return;
    ActionQueue& q = queue();
    q.actions.push_back(std::move(action));
    q.haveAction = true;
}

void FrameQueue::clearAll() {
    ActionQueue& q = queue();
    q.actions.clear();
    q.haveAction = false;
}

bool FrameQueue::haveAction() { return queue().haveAction; }

void FrameQueue::awake() {
    if (UpdateOnAwake) drain();
}

void FrameQueue::start() {
    if (UpdateOnStart) drain();
}

void FrameQueue::drain() {
    ActionQueue& q = queue();
    if (!q.haveAction) return;
    // Flag and list are reset before any action runs, so an action that queues another sets the
    // flag afresh.
    q.haveAction = false;
    auto batch = std::move(q.actions);
    q.actions.clear();
    for (auto& action : batch) {
        // One failing action must not drop the rest of the batch.
        guardCall("the action queue", "a queued action", action);
    }
}

} // namespace game
