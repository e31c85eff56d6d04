/*
 * Keeps a coin display in step with the wallet and flashes the amount of a gain. The counting is
 * done by a CoinLabel that start finds or adds beside the text, and updateUI does nothing until it
 * exists. Payment happens elsewhere: these methods read the wallet but do not change it.
 */
#include "opponents/CoinController.h"
#include "combat/MatchState.h"
#include "platform/tween/Tween.h"
#include "platform/core/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "progression/Wallet.h"
#include "services/MenuLink.h"

namespace game {

void CoinController::start() {
    currentCoin = Wallet::get().coins();
    if (!textNumber) textNumber = gameObject()->getComponentInChildren<Text>(true);
    // The number itself is a wallet label: it counts to every payment on its own.
    if (!count_ && textNumber) {
        // A label already on the text's object is reused, so two labels do not drive the same
        // text.
        GameObject* host = textNumber->gameObject();
        count_ = host->getComponent<CoinLabel>();
        if (!count_) {
            CoinLabel* added = host->addComponent<CoinLabel>();
            added->label = textNumber;
            added->show(currentCoin);
            count_ = added;
        }
    }
}

void CoinController::updateUI(float delay, float duration) {
    // The target is the balance at the time of this call, so the wallet must be paid first.
    if (CoinLabel* l = count_.get()) l->countTo(Wallet::get().coins(), duration, delay);
}

namespace {
void openShop(int tab) {
    // Shop requests are dropped while the match is scoring.
    if (MatchState::current().scoring) return;
    if (MenuLink* menu = MenuLink::instance()) menu->openShop(tab);
}
} // namespace

void CoinController::showShopCoin() { openShop(1); }
void CoinController::showWeapons() { openShop(0); }

void CoinController::addCoin(int addValue, float updateUIDelay) {
    // Only a running tally; the value shown comes from the wallet.
    addedCoin += addValue;
    updateUI(updateUIDelay, 0.6f);
}

void CoinController::ShowTextbonus(int index) {
    Text* t = textBonus.get();
    if (!t) return;
    GameObject* flash = t->gameObject();
    flash->setActive(true);
    t->setText("+ " + std::to_string(index));
    // A pop and a short rise, then it hides until the next coin.
    Tweens::kill(flash);
    Transform* ft = flash->transform();
    // Home is stored once, before the first rise. Reading it again during a rise would make each
    // later flash start higher.
    if (!bonusHomeSet_) {
        bonusHome_ = ft->localPosition();
        bonusHomeSet_ = true;
    }
    ft->setLocalPosition(bonusHome_);
    ft->setLocalScale({0.5f, 0.5f, 1});
    Tweens::scale(ft, 1.f, 0.25f).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(flash);
    // The rise takes 0.8 seconds, the same delay as the hide below.
    Tweens::moveLocal(ft, bonusHome_ + Vec3{0, 18, 0}, 0.8f).setIgnoreTimeScale().setTarget(flash);
    AudioSource* src = gameObject()->getComponent<AudioSource>();
    if (!src) {
        src = gameObject()->addComponent<AudioSource>();
        src->playOnAwake = false;
    }
    src->playOneShot(AudioClip::get("Coin"));
    invoke("hideBonus", 0.8f, [this] {
        if (Text* b = textBonus.get()) b->gameObject()->setActive(false);
    });
}

void CoinController::refreshAll(float delay, float duration) {
    for (CoinController* c : GameObject::findObjectsOfType<CoinController>()) c->updateUI(delay, duration);
}

} // namespace game
