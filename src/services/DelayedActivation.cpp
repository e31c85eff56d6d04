/*
 * Gives each group its own timer, so groups with different delays run side by side.
 */
#include "services/DelayedActivation.h"

#include "platform/core/GameObject.h"

namespace game {

void DelayedActivation::start() {
    for (const DelayedGroup& entry : groups) startRoutine(activateAfter(entry));
}

// The entry is copied because the coroutine outlives start()'s loop.
Routine DelayedActivation::activateAfter(DelayedGroup entry) {
    co_await WaitForSecondsRealtime(entry.delay);
    for (const Ref<GameObject>& go : entry.objects)
        if (GameObject* g = go.get()) g->setActive(true);
}

} // namespace game
