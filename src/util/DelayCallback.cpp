#include "util/DelayCallback.h"

#include "platform/core/GameObject.h"

namespace game {

void DelayCallback::start() { startRoutine(waitAndRaise()); }

Routine DelayCallback::waitAndRaise() {
    // Real time: the delay still runs out while the game is paused.
    co_await WaitForSecondsRealtime(time);
    onTimeFinished.raise();
    destroy(this);
}

} // namespace game
