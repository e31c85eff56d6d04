/*
 * Shows the wallet balance on a coin plate and pops up a bonus amount above it. start ties the
 * plate to a CoinLabel, which then does the counting that updateUI, addCoin and refreshAll ask
 * for. The bonus flash runs apart from this and touches neither the balance nor the count.
 */
#include "opponents/CoinCounterLabel.h"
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

void CoinCounterLabel::start() {
    currentCoin = Wallet::get().coins();
    // A text set beforehand wins; otherwise the first one found among the children is taken,
    // inactive ones included.
    if (!countLabel) countLabel = gameObject()->getComponentInChildren<Text>(true);
    // The number itself is a wallet label: it counts to every payment on its own.
    if (!count_ && countLabel) {
        GameObject* host = countLabel->gameObject();
        count_ = host->getComponent<CoinLabel>();
        if (!count_) {
            CoinLabel* added = host->addComponent<CoinLabel>();
            added->label = countLabel;
            // A newly added label gets the balance at once, while an existing one is left as it
            // stands.
            added->show(currentCoin);
            count_ = added;
        }
    }
}

void CoinCounterLabel::updateUI(float delay, float duration) {
    if (CoinLabel* l = count_.get()) l->countTo(Wallet::get().coins(), duration, delay);
}

namespace {
void openShop(int tab) {
    if (MatchState::current().scoring) return;
    if (MenuLink* menu = MenuLink::instance()) menu->openShop(tab);
}
} // namespace

void CoinCounterLabel::showShopCoin() { openShop(1); }
void CoinCounterLabel::showWeapons() { openShop(0); }

void CoinCounterLabel::addCoin(int addValue, float updateUIDelay) {
    // addValue goes into this tally only. Passing 50 without paying the wallet leaves the
    // displayed target unchanged.
    addedCoin += addValue;
    updateUI(updateUIDelay, 0.6f);
}

void CoinCounterLabel::flashBonus(int index) {
    Text* t = bonusLabel.get();
    if (!t) return;
    GameObject* flash = t->gameObject();
    flash->setActive(true);
    t->setText("+ " + std::to_string(index));
    // A pop and a short rise, then it hides until the next coin.
    Tweens::kill(flash);
    Transform* ft = flash->transform();
    if (!bonusHomeSet_) {
        bonusHome_ = ft->localPosition();
        bonusHomeSet_ = true;
    }
    // Going back to the stored home lets a flash that interrupts another start from the same
    // place.
    ft->setLocalPosition(bonusHome_);
    ft->setLocalScale({0.5f, 0.5f, 1});
    Tweens::scale(ft, 1.f, 0.25f).setEase(EaseType::OutBack).setIgnoreTimeScale().setTarget(flash);
    Tweens::moveLocal(ft, bonusHome_ + Vec3{0, 18, 0}, 0.8f).setIgnoreTimeScale().setTarget(flash);
    AudioSource* src = gameObject()->getComponent<AudioSource>();
    if (!src) {
        src = gameObject()->addComponent<AudioSource>();
        src->playOnAwake = false;
    }
    src->playOneShot(AudioClip::get("Coin"));
    invoke("hideBonus", 0.8f, [this] {
        // The label is looked up again because it may be gone when the delay ends.
        if (Text* b = bonusLabel.get()) b->gameObject()->setActive(false);
    });
}

void CoinCounterLabel::refreshAll(float delay, float duration) {
    for (CoinCounterLabel* c : GameObject::findObjectsOfType<CoinCounterLabel>())
        c->updateUI(delay, duration);
}

} // namespace game
