/*
 * Runs the paid continue from opening to one of two ends, bought or closed. startUI builds a fresh
 * countdown and sets open_; after that coins or a rewarded video lead to buyComplete, and the
 * countdown running out leads to closeMenu. Both ends clear open_ first, so a late callback finds
 * the offer shut and one opening raises either onBuyComplete or onClose, not both. While a video
 * is requested the countdown stands still, and videoFailed sets it going again.
 */
#include "match/ContinueOffer.h"

#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/CountdownController.h"
#include "match/MatchAds.h"
#include "opponents/CoinCounterLabel.h"
#include "opponents/ComputerBrain.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Require.h"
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

// Brains whose archer is gone or dead are skipped, so the callers can give orders without
// checking.
template <class F> void eachLivingEnemyBrain(F f) {
    for (ComputerBrain* brain : GameObject::findObjectsOfType<ComputerBrain>()) {
        StickmanArcherCharacter* c = brain->archer.get();
        if (c && c->alive()) f(brain);
    }
}
} // namespace

// Level 1 costs 400 and level 5 costs 4 * 80 + 400 = 720. Rounding matters only for a level with a
// fraction.
int ContinueOffer::priceFor(float level) { return int(mathf::roundHalfEven(double(level - 1) * 80 + 400)); }

ContinueOffer* ContinueOffer::instance() { return instanceOf<ContinueOffer>(); }

void ContinueOffer::awake() {
    // A newer offer replaces the old one together with its whole game object, and then registers
    // itself as the instance.
    if (ContinueOffer* old = instance(); old && old != this) destroy(old->gameObject());
    Engine::current().instances().set(this);
    if (!anim) anim = gameObject()->getComponent<Animator>();
    required(*this, bool(videoButton), "video button");
    required(*this, bool(countdownValue), "countdown text");
}

void ContinueOffer::start() {
    coinCost = priceFor(PlayerLevel::get());
    if (Text* t = priceLabel.get()) t->setText(std::to_string(coinCost));
}

void ContinueOffer::onDestroy() {
    // At shutdown the engine may already be gone, hence the lookup that can return null.
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

float ContinueOffer::timeLeft() const {
    CountdownController* c = counter.get();
    return c ? c->currentTime : 0;
}

void ContinueOffer::startUI() {
    gameObject()->setActive(true);
    stopAllRoutines();
    // Zero serves as "not priced yet"; from level 1 up a computed price is at least 400.
    if (coinCost == 0) start(); // opened before its first frame
    GameObject* time = countdownValue->gameObject();
    for (CountdownController* old : time->getComponents<CountdownController>()) {
        // Listeners go before the component does, so an old countdown can't close the offer that
        // is now opening.
        old->onCountFinish.removeAll();
        destroy(old);
    }
    auto* c = time->addComponent<CountdownController>();
    c->duration = 10;
    // Set by hand because the countdown's awake has already copied its default duration, and
    // resetTime counts from currentTime without refilling it.
    c->currentTime = 10;
    Ref<ContinueOffer> self = this;
    c->onCountFinish.add([self] {
        if (self) self->closeMenu();
    });
    counter = c;
    c->resetTime();
    // The countdown skips its first two frames before it touches the ring, so the ring is filled
    // here.
    if (countdownRing) countdownRing->fillAmount = 1;
    if (Animator* a = anim.get()) a->SetBool("show", true);
    // Cleared for each opening; buyComplete sets it again before it tells the listeners.
    MatchState::current().continueBought = false;
    requestingAdvert = false;
    noAdvertFor_ = 0;
    open_ = true;
    videoButton->interactable = false;
}

void ContinueOffer::update() {
    if (!open_) return;
    // The video button only invites a tap it can honour.
    videoButton->interactable = !requestingAdvert && MatchAds::rewardedReady();
    if (!requestingAdvert) return;
    // The ad bridge never reports a video that closed without its reward; a request with no
    // advert on screen for a moment has failed, and the offer must not wait for ever.
    if (MatchAds::advertShowing()) {
        noAdvertFor_ = 0;
        return;
    }
    // Unscaled time, so the wait also ends while the game is paused. At 60 frames a second the
    // grace is about 30 frames without an advert.
    noAdvertFor_ += Time::unscaledDeltaTime();
    if (noAdvertFor_ >= kAdvertGrace) videoFailed();
}

// Both steps matter: stop halts the clock, and without listeners nothing can close the offer from
// the countdown. Whoever resumes it must add closeMenu again.
void ContinueOffer::stopCounter() {
    if (CountdownController* c = counter.get()) {
        c->onCountFinish.removeAll();
        c->stop = true;
    }
}

void ContinueOffer::buyWithCoins() {
    if (!open_ || requestingAdvert) return;
    // A balance equal to the price is enough. Coins are taken before buyComplete, so its listeners
    // already see the reduced wallet.
    if (Wallet::get().coins() < coinCost) {
        notEnoughCoin();
        return;
    }
    Wallet::get().addCoins(-coinCost);
    buyComplete();
    updateCoinUI();
}

void ContinueOffer::updateCoinUI() { CoinCounterLabel::refreshAll(0, 0.6f); }

void ContinueOffer::notEnoughCoin() {
    for (CoinCounterLabel* c : GameObject::findObjectsOfType<CoinCounterLabel>()) {
        // An earlier shake is ended first, so repeated taps don't leave several tweens moving the
        // same label.
        Tweens::kill(c->gameObject(), true);
        Tweens::shakePosition(c->transform(), 0.5f, {8, 8, 0}).setTarget(c->gameObject()).setIgnoreTimeScale();
    }
}

void ContinueOffer::buyWithVideo() {
    if (!open_ || requestingAdvert) return;
    if (!MatchAds::rewardedReady()) {
        // Nothing to show: the offer goes on as it was, and the coins still buy.
        Log::info("Continue video not available; the countdown goes on");
        return;
    }
    // Must be set before the request goes out, because videoFailed ignores a call that comes while
    // it is false.
    requestingAdvert = true;
    noAdvertFor_ = 0;
    stopCounter();
    videoPaid();
    eachLivingEnemyBrain([](ComputerBrain* b) { b->updateRival(); });
    if (TutorialProgress::finished()) {
        Counters::raise(Counter::DailyVideosWatched);
        Counters::raise(Counter::AchievementVideosWatched);
    }
}

void ContinueOffer::videoPaid() {
    Ref<ContinueOffer> self = this;
    MatchAds::showRewarded(
        "revival_reward",
        [self] {
            // A reward after the offer ran out or was bought buys nothing.
            ContinueOffer* m = self.get();
            if (!m || !m->open_) return;
            m->requestingAdvert = false;
            m->buyComplete();
        },
        [self] {
            if (ContinueOffer* m = self.get()) m->videoFailed();
        });
}

void ContinueOffer::videoFailed() {
    // Failure can be reported twice, by the advert callback and by the grace period in update. The
    // first report clears requestingAdvert, which turns the second into a no-op.
    if (!open_ || !requestingAdvert) return;
    requestingAdvert = false;
    CountdownController* c = counter.get();
    // With no countdown left to resume, nothing else would end the offer, so it closes at once.
    if (!c) {
        closeMenu();
        return;
    }
    Ref<ContinueOffer> self = this;
    c->onCountFinish.removeAll();
    c->onCountFinish.add([self] {
        if (self) self->closeMenu();
    });
    // Goes on from the time left. Stopped at 6.3 s, the label shows "07", and the ring starts full
    // because the stopped countdown has set its duration to 6.3.
    c->resetTime();
}

void ContinueOffer::buyComplete() {
    if (!open_) return;
    open_ = false;
    MatchState::current().continueBought = true;
    requestingAdvert = false;
    if (Animator* a = anim.get()) a->SetBool("show", false);
    stopCounter();
    // The object stays active for a second after "show" goes false, which gives the animator time
    // to play the way out.
    if (gameObject()->activeInHierarchy())
        invoke("hide", 1, [this] { gameObject()->setActive(false); });
    else
        gameObject()->setActive(false);
    onBuyComplete.raise();
    // Each enemy's one shooting loop starts over; calling its shot here would start a second.
    eachLivingEnemyBrain([](ComputerBrain* b) { b->orderShootable(); });
}

void ContinueOffer::closeMenu() {
    if (!open_) return;
    open_ = false;
    requestingAdvert = false;
    stopCounter();
    gameObject()->setActive(false);
    onClose.raise();
}

} // namespace game
