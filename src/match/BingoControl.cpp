#include "match/BingoControl.h"

#include "platform/core/GameObject.h"

namespace game {

void BingoControl::start() { startRoutine(life()); }

Routine BingoControl::life() {
    co_await WaitForSeconds(3.4f); // the burst's particles are gone by then
    destroy(gameObject());
}

} // namespace game
