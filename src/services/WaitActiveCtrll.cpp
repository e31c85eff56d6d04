/*
 * Starts one routine per entry, so the delays run side by side from start() instead of adding up.
 */
#include "services/WaitActiveCtrll.h"

#include "platform/core/GameObject.h"

namespace game {

void WaitActiveCtrll::start() {
    for (const WaitActiveObjects& entry : Actives) startRoutine(activateAfter(entry));
}

// Taken by value so the routine owns its entry across the wait.
Routine WaitActiveCtrll::activateAfter(WaitActiveObjects entry) {
    co_await WaitForSecondsRealtime(entry.delayActive);
    for (const Ref<GameObject>& go : entry.listActive)
        if (GameObject* g = go.get()) g->setActive(true);
}

} // namespace game
