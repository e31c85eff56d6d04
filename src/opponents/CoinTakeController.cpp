/*
 * Pops a dropped coin into the air, lets it lie, then flies it to the counter and pays its cost.
 * start gives the push and launches Corobay, which handles the rest in timed steps.
 */
#include "opponents/CoinTakeController.h"

#include "match/PlayingSceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "progression/GamePref.h"

namespace game {

void CoinTakeController::start() {
    if (Rigidbody2D* rb = gameObject()->getComponent<Rigidbody2D>()) {
        // The upper bound is excluded, so k is -1, 0 or 1 and the sideways push is -100, 0 or 100.
        int k = Engine::current().random().range(-1, 2);
        rb->addForce({float(k) * 100.f, 100.f}, ForceMode2D::Impulse);
    }
    transform()->setLocalScale({0, 0, 1});
    Tweens::scale(transform(), 1.f, 0.1f).setTarget(gameObject());
    startRoutine(Corobay());
}

Routine CoinTakeController::Corobay() {
    co_await WaitForSeconds(2);
    // Up and away towards the top-left corner, where the coin counter sits.
    if (Rigidbody2D* rb = gameObject()->getComponent<Rigidbody2D>()) rb->setSimulated(false);
    Tweens::move(transform(), {-560, 320, 0}, 0.7f).setDelay(0.7f).setTarget(gameObject());
    // Covers the 0.7 second delay plus the 0.7 second flight, so payment falls on arrival.
    co_await WaitForSeconds(1.4f);
    GamePref::addCoin(cost);
    if (PlayingSceneController* psc = PlayingSceneController::instance.get()) psc->collectedCoin += cost;
    destroy(gameObject());
}

} // namespace game
