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
#include "menus/MenuControl.h"
#include "progression/GamePref.h"

namespace game {

void CoinController::start() {
    currentCoin = GamePref::getCoin();
    if (!textNumber) textNumber = gameObject()->getComponentInChildren<Text>(true);
    shown_ = currentCoin;
    if (Text* t = textNumber.get()) t->setText(std::to_string(shown_));
}

void CoinController::updateUI(float delay, float duration) {
    stopRoutine(count_);
    count_ = startRoutine(countTo(delay, duration));
}

Routine CoinController::countTo(float delay, float duration) {
    if (delay > 0) co_await WaitForSecondsRealtime(delay);
    int from = shown_, to = GamePref::getCoin();
    double begin = Time::unscaledTime();
    while (true) {
        float t = duration > 0 ? float((Time::unscaledTime() - begin) / duration) : 1.f;
        t = mathf::clamp01(t);
        shown_ = from + int(float(to - from) * t);
        if (Text* label = textNumber.get()) label->setText(std::to_string(shown_));
        if (t >= 1) break;
        co_await NextFrame{};
    }
}

namespace {
void openShop(int tab) {
    if (MatchState::current().scoring) return;
    if (MenuControl* menu = MenuControl::instance()) menu->openShop(tab);
}
} // namespace

void CoinController::showShopCoin() { openShop(1); }
void CoinController::showWeapons() { openShop(0); }

void CoinController::addCoin(int addValue, float updateUIDelay) {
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
    if (!bonusHomeSet_) {
        bonusHome_ = ft->localPosition();
        bonusHomeSet_ = true;
    }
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
        if (Text* b = textBonus.get()) b->gameObject()->setActive(false);
    });
}

void CoinController::refreshAll(float delay, float duration) {
    for (CoinController* c : GameObject::findObjectsOfType<CoinController>()) c->updateUI(delay, duration);
}

} // namespace game
