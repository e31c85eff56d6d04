/*
 * Runs the paid continue: while a ten-second countdown goes on, the player may pay coins or ask
 * for a video. startUI opens the offer and sets open_; a purchase ends in buyComplete and
 * onBuyComplete, a refusal or timeout in closeMenu and onClose. Both clear open_ before anything
 * else, so the first to arrive decides and a late tap, timer or ad callback does nothing. The
 * countdown is stopped while a video is requested, and update watches for a video that never
 * appears, so that the offer cannot hang.
 */
#include "match/SaveMeMenuController.h"

#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/CountdownController.h"
#include "match/MatchAds.h"
#include "opponents/AutomaticStickmanController.h"
#include "opponents/CoinController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "progression/Counters.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// A video that has not come on screen within this long is taken as not shown.
constexpr float kAdvertGrace = 0.5f;

// Calls f for each brain whose archer is set and alive; the others are skipped, so f may use the
// archer without checking it again.
template <class F> void eachLivingEnemyBrain(F f) {
    for (AutomaticStickmanController* brain : GameObject::findObjectsOfType<AutomaticStickmanController>()) {
        StickmanArcherCharacter* c = brain->archer.get();
        if (c && c->alive()) f(brain);
    }
}
} // namespace

// Level 1 costs 400 and each further level adds 80: level 6 gives 5 * 80 + 400 = 800. The level is
// a float, so a fractional one is priced in between and rounded to a whole coin.
int SaveMeMenuController::priceFor(float level) { return int(mathf::roundHalfEven(double(level - 1) * 80 + 400)); }

SaveMeMenuController* SaveMeMenuController::instance() { return instanceOf<SaveMeMenuController>(); }

void SaveMeMenuController::awake() {
    // The newest menu wins: an earlier one is destroyed together with its whole game object before
    // this one is registered.
    if (SaveMeMenuController* old = instance(); old && old != this) destroy(old->gameObject());
    Engine::current().instances().set(this);
    if (!anim) anim = gameObject()->getComponent<Animator>();
}

void SaveMeMenuController::start() {
    coinCost = priceFor(PlayerLevel::get());
    if (Text* t = PriceHoisinh.get()) t->setText(std::to_string(coinCost));
}

void SaveMeMenuController::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

Button* SaveMeMenuController::videoButton() const {
    GameObject* b = gameObject()->find("Panel/VideoButton");
    return b ? b->getComponent<Button>() : nullptr;
}

float SaveMeMenuController::timeLeft() const {
    CountdownController* c = counter.get();
    return c ? c->currentTime : 0;
}

void SaveMeMenuController::startUI() {
    gameObject()->setActive(true);
    stopAllRoutines();
    if (coinCost == 0) start(); // opened before its first frame
    GameObject* time = gameObject()->find("Panel/Time/Value");
    if (!time) {
        Log::error("SaveMeMenuController: no countdown text at Panel/Time/Value");
        // Without the text the countdown is hung on the menu's own object, so the offer can still
        // run out.
        time = gameObject();
    }
    // Countdowns of an earlier opening lose their handlers before they are destroyed, so that none
    // of them can close the offer now being opened.
    for (CountdownController* old : time->getComponents<CountdownController>()) {
        old->onCountFinish.removeAll();
        destroy(old);
    }
    auto* c = time->addComponent<CountdownController>();
    c->duration = 10;
    c->currentTime = 10;
    // The handler holds a Ref and tests it, because the countdown sits on another object and may
    // finish after this menu is gone.
    Ref<SaveMeMenuController> self = this;
    c->onCountFinish.add([self] {
        if (self) self->closeMenu();
    });
    counter = c;
    c->resetTime();
    if (KhungCountdown) KhungCountdown->fillAmount = 1;
    if (Animator* a = anim.get()) a->SetBool("show", true);
    MatchState::current().continueBought = false;
    requestingAdvert = false;
    noAdvertFor_ = 0;
    open_ = true;
    // Off until update has asked whether a rewarded video is ready.
    if (Button* v = videoButton()) v->interactable = false;
}

void SaveMeMenuController::update() {
    if (!open_) return;
    // The video button only invites a tap it can honour.
    if (Button* v = videoButton()) v->interactable = !requestingAdvert && MatchAds::rewardedReady();
    if (!requestingAdvert) return;
    // The ad bridge never reports a video that closed without its reward; a request with no
    // advert on screen for a moment has failed, and the offer must not wait for ever.
    if (MatchAds::advertShowing()) {
        // Only an unbroken gap without an advert counts. While a video plays the gap stays at 0;
        // once it closes without a reward the gap starts to grow and the request fails after
        // kAdvertGrace.
        noAdvertFor_ = 0;
        return;
    }
    // Unscaled time keeps this running when the game's time scale is 0.
    noAdvertFor_ += Time::unscaledDeltaTime();
    if (noAdvertFor_ >= kAdvertGrace) buyByAdsFailed();
}

void SaveMeMenuController::stopCounter() {
    if (CountdownController* c = counter.get()) {
        c->onCountFinish.removeAll();
        c->stop = true;
    }
}

void SaveMeMenuController::buyByCoin() {
    // Coins are refused while a video is pending, or the player could pay for a continue that the
    // video is about to grant.
    if (!open_ || requestingAdvert) return;
    // A balance equal to the price is enough.
    if (Wallet::get().coins() < coinCost) {
        notEnoughCoin();
        return;
    }
    Wallet::get().addCoins(-coinCost);
    buyComplete();
    updateCoinUI();
}

void SaveMeMenuController::updateCoinUI() { CoinController::refreshAll(0, 0.6f); }

void SaveMeMenuController::notEnoughCoin() {
    for (CoinController* c : GameObject::findObjectsOfType<CoinController>()) {
        // A shake still running is ended first, so repeated taps do not pile shakes on the same
        // label.
        Tweens::kill(c->gameObject(), true);
        Tweens::shakePosition(c->transform(), 0.5f, {8, 8, 0}).setTarget(c->gameObject()).setIgnoreTimeScale();
    }
}

void SaveMeMenuController::buyByAds() {
    if (!open_ || requestingAdvert) return;
    if (!MatchAds::rewardedReady()) {
        // Nothing to show: the offer goes on as it was, and the coins still buy.
        Log::info("Continue video not available; the countdown goes on");
        return;
    }
    // The flag is set and the countdown stopped before the video is asked for: should the failure
    // callback come at once, buyByAdsFailed needs the flag, and its reset of the countdown must
    // not be undone by a later stop.
    requestingAdvert = true;
    noAdvertFor_ = 0;
    stopCounter();
    buyByAdsComplete();
    eachLivingEnemyBrain([](AutomaticStickmanController* b) { b->updateRival(); });
    if (TutorialProgress::finished()) {
        Counters::raise(Counter::DailyVideosWatched);
        Counters::raise(Counter::AchievementVideosWatched);
    }
}

void SaveMeMenuController::buyByAdsComplete() {
    Ref<SaveMeMenuController> self = this;
    MatchAds::showRewarded(
        "revival_reward",
        [self] {
            // A reward after the offer ran out or was bought buys nothing.
            SaveMeMenuController* m = self.get();
            if (!m || !m->open_) return;
            m->requestingAdvert = false;
            m->buyComplete();
        },
        [self] {
            if (SaveMeMenuController* m = self.get()) m->buyByAdsFailed();
        });
}

void SaveMeMenuController::buyByAdsFailed() {
    // The ad callback and the wait in update can both report the same failure; the first clears
    // requestingAdvert and the second is dropped here.
    if (!open_ || !requestingAdvert) return;
    requestingAdvert = false;
    CountdownController* c = counter.get();
    // With no countdown left nothing would end the offer by itself, so it closes now.
    if (!c) {
        closeMenu();
        return;
    }
    Ref<SaveMeMenuController> self = this;
    // stopCounter took the handler away, so it is put back before the time is reset; otherwise the
    // countdown could run out and leave the offer open.
    c->onCountFinish.removeAll();
    c->onCountFinish.add([self] {
        if (self) self->closeMenu();
    });
    c->resetTime();
}

void SaveMeMenuController::buyComplete() {
    if (!open_) return;
    // Cleared before the event is raised, so a listener that calls back into this menu cannot
    // complete or close it a second time.
    open_ = false;
    MatchState::current().continueBought = true;
    requestingAdvert = false;
    if (Animator* a = anim.get()) a->SetBool("show", false);
    stopCounter();
    // The hiding animation gets a second before the object is switched off; an object that is
    // already inactive in the scene has nothing to show and is switched off directly. The event
    // below waits for neither.
    if (gameObject()->activeInHierarchy())
        invoke("hide", 1, [this] { gameObject()->setActive(false); });
    else
        gameObject()->setActive(false);
    onBuyComplete.raise();
    // Enemies are told to shoot only after the listeners of onBuyComplete have been called.
    eachLivingEnemyBrain([](AutomaticStickmanController* b) { b->orderShot(); });
}

void SaveMeMenuController::closeMenu() {
    if (!open_) return;
    open_ = false;
    requestingAdvert = false;
    stopCounter();
    gameObject()->setActive(false);
    onClose.raise();
}

} // namespace game
