/*
 * Carries a coin from drop to payment: start kicks the body and hands over to flyToCounter, whose
 * timed waits set the pace while tweens only move and scale the coin. Payment to the wallet and
 * the match tally hangs on those waits alone, so it happens with or without a counter in the
 * scene.
 */
#include "opponents/DroppedCoin.h"

#include "combat/MatchState.h"
#include "opponents/CoinCounterLabel.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "platform/tween/Tween.h"
#include "progression/Wallet.h"

namespace game {

void DroppedCoin::start() {
    if (auto* rb = gameObject()->getComponent<Rigidbody2D>()) {
        // The integer range leaves out its upper end, so k is -1, 0 or 1: left, straight up or
        // right.
        float k = float(Random::global().range(-1, 2));
        rb->addForce({k * 100, 100}, ForceMode2D::Impulse);
    }
    transform()->setLocalScale({0, 0, 0});
    Tweens::scale(transform(), 1.f, 0.1f).setTarget(gameObject());
    startRoutine(flyToCounter());
}

Routine DroppedCoin::flyToCounter() {
    co_await WaitForSeconds(2);
    CoinCounterLabel* counter = GameObject::findObjectOfType<CoinCounterLabel>();
    if (counter) {
        // The counter's coin icon: its first picture below the plate itself.
        Image* icon = nullptr;
        for (Image* img : counter->gameObject()->getComponentsInChildren<Image>())
            if (img->gameObject() != counter->gameObject()) {
                icon = img;
                break;
            }
        Vec3 to = icon ? icon->transform()->position() : counter->transform()->position();
        // Physics goes off first, or the body and the tween would both move the coin.
        if (auto* rb = gameObject()->getComponent<Rigidbody2D>()) rb->setSimulated(false);
        Tweens::move(transform(), to, 0.7f).setDelay(0.7f).setTarget(gameObject());
    }
    // The counter may go during the wait, so a Ref is held and asked again. The 1.4 seconds cover
    // the tween's 0.7 delay plus 0.7 of flight.
    Ref<CoinCounterLabel> held = counter;
    co_await WaitForSeconds(1.4f);
    Wallet::get().addCoins(coins);
    if (MatchPlayerSide* side = MatchState::current().playerSide()) side->addCollectedCoins(coins);
    if (CoinCounterLabel* c = held.get()) {
        counter = c;
        counter->updateUI(0, 0.6f);
        counter->flashBonus(coins);
    }
    destroy(gameObject());
}

} // namespace game
