#include "match/SelfRemovingEffect.h"

#include "platform/core/GameObject.h"

namespace game {

void SelfRemovingEffect::start() { startRoutine(life()); }

Routine SelfRemovingEffect::life() {
    co_await WaitForSeconds(3.4f); // the burst's particles are gone by then
    destroy(gameObject());
}

} // namespace game
