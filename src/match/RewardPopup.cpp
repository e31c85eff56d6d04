/*
 * Shows a reward and makes sure it is paid once, either as a plain reward confirmed by a button or
 * as the chest that ends a level. The chest passes through reveal, take, notice and payment, and
 * each step relies on what the one before it stored: the multiplier, then the payout. The video
 * path joins the same chain by multiplying the controller's bonus and then taking the chest as the
 * button would. Paying also raises the level and chooses the screen that follows.
 */
#include "match/RewardPopup.h"

#include "match/MatchHud.h"
#include "match/MatchAds.h"
#include "match/MatchController.h"
#include "opponents/WaveSpawner.h"
#include "opponents/CoinCounterLabel.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"
#include "services/LevelUp.h"
#include "services/MenuLink.h"
#include "services/NoConnectionPopup.h"

namespace game {

namespace {
// Used for the frame, icons, buttons and notice alike. Killing the object's running tweens first
// keeps repeated calls from stacking, and ignoring the time scale lets the popup appear while the
// game is paused.
void popIn(GameObject* g, float duration) {
    if (!g) return;
    Tweens::kill(g);
    g->transform()->setLocalScale({0.3f, 0.3f, 1});
    Tweens::scale(g->transform(), 1.f, duration).setEase(EaseType::OutBack).setTarget(g).setIgnoreTimeScale();
}

// Yields null when the expected children or the text are absent, and callers then leave the label
// alone.
Text* iconAmount(GameObject* icon, bool firstOfSecond) {
    // Generic icons: the label is the icon's second child; chest icons: that child's first child.
    if (!icon || icon->childCount() < 2) return nullptr;
    GameObject* second = icon->child(1);
    if (firstOfSecond) second = second->childCount() > 0 ? second->child(0) : nullptr;
    return second ? second->getComponent<Text>() : nullptr;
}
} // namespace

void RewardPopup::start() {
    if (Text* t = videoCoinsLabel.get())
        if (MenuLink* menu = MenuLink::instance()) t->setText(std::to_string(int(menu->videoCoinReward())) + " Coins");
}

// ---------------------------------------------------------------- generic popup

void RewardPopup::showReward(int ID, int SL) {
    popIn(frame.get(), 0.35f);
    rewardKind = ID;
    rewardAmount = SL;
    // Arms the payment for this reward; confirm spends it on the first press.
    genericPaid_ = false;
    for (size_t i = 0; i < rewardIcons.size(); ++i)
        if (GameObject* g = rewardIcons[i].get()) g->setActive(int(i) == ID);
    if (ID >= 0 && size_t(ID) < rewardIcons.size())
        if (Text* t = iconAmount(rewardIcons[size_t(ID)].get(), false)) t->setText("+ " + std::to_string(SL));
}

void RewardPopup::confirm() {
    // One reward, one payment, however often the button is hit before the popup goes.
    if (!genericPaid_) {
        genericPaid_ = true;
        MatchHud* gc = MatchHud::instance();
        if (rewardKind == 1) {
            Wallet::get().addRubies(rewardAmount);
            if (gc) gc->flyRubies({0, 0, 0});
        } else if (rewardKind == 0) {
            Wallet::get().addCoins(rewardAmount);
            CoinCounterLabel::refreshAll(0, 0.6f);
            if (gc) gc->flyCoins({0, 0, 0});
        }
        // A kind other than 0 or 1 pays nothing and leaves the shop popup as it is, yet this popup
        // still closes below.
        if (rewardKind == 0 || rewardKind == 1)
            if (MenuLink* menu = MenuLink::instance()) menu->hideShopPopup();
    }
    if (GameObject* k = frame.get()) k->transform()->setLocalScale({0, 0, 1});
    gameObject()->setActive(false);
}

// ---------------------------------------------------------------- boss chest

void RewardPopup::showBossChest(int ID, int SL) {
    // Clearing all three together starts a fresh chain, so the chest can be taken and paid again.
    taken_ = paid_ = videoAsked_ = false;
    for (auto& g : chestButtons)
        if (GameObject* b = g.get()) b->setActive(false);
    for (auto& g : rewardIcons)
        if (GameObject* i = g.get()) i->setActive(false);
    if (GameObject* n = chestNotice.get()) n->setActive(false);
    popIn(frame.get(), 0.4f);
    // Must come before the new routine starts, or it would stop that one as well.
    stopAllRoutines();
    startRoutine(revealChest(ID, SL));
}

Routine RewardPopup::revealChest(int ID, int SL) {
    if (SkeletonAnimation* a = anim.get()) {
        // All three animations use track 0, so the opening ones lead into open_idle, which loops
        // while the player decides.
        a->setAnimation(0, "in-time", true);
        a->addAnimation(0, "in-time_open", false, 0.5f);
        a->addAnimation(0, "open_idle", true, 0.7f);
    }
    co_await WaitForSeconds(1.3f);
    if (ID >= 0 && size_t(ID) < rewardIcons.size())
        if (GameObject* icon = rewardIcons[size_t(ID)].get()) {
            icon->setActive(true);
            if (Text* t = iconAmount(icon, true)) t->setText("+ " + std::to_string(SL) + " Coins");
            // popIn comes before the slide because it kills tweens that target the icon, and the
            // slide is one of them.
            popIn(icon, 0.45f);
            Vec3 rest = icon->transform()->localPosition();
            icon->transform()->setLocalPosition(rest - Vec3{0, 40, 0});
            Tweens::moveLocal(icon->transform(), rest, 0.45f).setEase(EaseType::OutCubic).setTarget(icon);
        }
    // Stored in a member because the video callback needs the same factor long after this routine
    // has ended. An SL of 100 with a draw of 2 previews +200.
    chestMultiplier = Random::global().range(2, 4);
    if (Text* t = multiplierLabel.get()) t->setText(multiplierCaption(chestMultiplier));
    if (Text* t = multipliedLabel.get()) t->setText("+" + std::to_string(SL * chestMultiplier));
    co_await WaitForSeconds(0.5f);
    for (auto& g : chestButtons)
        if (GameObject* b = g.get()) {
            b->setActive(true);
            popIn(b, 0.3f);
        }
    if (NoConnectionPopup* popup = NoConnectionPopup::instance()) popup->CheckInternet();
}

void RewardPopup::update() {
    if (taken_) return;
    // The button is off while a video is pending or none is ready, and multiplyChestByVideo
    // repeats both checks for itself.
    if (Button* v = chestVideoButton.get()) v->interactable = !videoAsked_ && MatchAds::rewardedReady();
    if (!videoAsked_) return;
    // A video that closed without its reward sends no word; once none is up, offer it again.
    if (MatchAds::advertShowing()) {
        videoIdle_ = 0;
        return;
    }
    videoIdle_ += Time::unscaledDeltaTime();
    // The half second of grace gives an advert time to appear after the request, and a reward time
    // to arrive after it closes.
    if (videoIdle_ >= 0.5f) videoAsked_ = false;
}

void RewardPopup::multiplyChestByVideo() {
    if (taken_ || videoAsked_) return;
    if (!MatchAds::rewardedReady()) {
        Log::info("Chest video not available; the take button still pays");
        return;
    }
    // Blocks a second request and starts the idle count in update from zero.
    videoAsked_ = true;
    videoIdle_ = 0;
    Ref<RewardPopup> self = this;
    MatchAds::showRewarded("x2coinboss_reward", [self] {
        // Late rewards (the chest was taken, or the scene is gone) pay nothing more.
        RewardPopup* p = self.get();
        if (!p || p->taken_) return;
        // Must run before takeChest, which copies the bonus into chestPayout; multiplying
        // afterwards would change neither the notice nor the payment.
        if (MatchController* psc = MatchController::instance()) psc->chestBonus *= p->chestMultiplier;
        p->takeChest();
    });
}

void RewardPopup::takeChest() {
    if (taken_) return;
    // From here update stops, and a video reward that arrives late is ignored.
    taken_ = true;
    MatchController* psc = MatchController::instance();
    chestPayout = psc ? psc->chestBonus : 0;
    gameObject()->setActive(false);
    GameObject* n = chestNotice.get();
    // Without a notice object nothing could be dismissed, so the payment is made straight away.
    if (!n) {
        dismissChestNotice();
        return;
    }
    if (Text* t = chestNoticeAmount.get()) t->setText(std::to_string(chestPayout) + " Coins");
    n->setActive(true);
    popIn(n, 0.3f);
}

void RewardPopup::dismissChestNotice() {
    if (GameObject* n = chestNotice.get()) n->setActive(false);
    // Pays the amount fixed in takeChest, so later changes to the controller's bonus have no
    // effect.
    payChest(chestPayout);
}

void RewardPopup::payChest(int num) {
    // A repeated dismissal ends here, before the level or the wallet is touched.
    if (paid_) return;
    paid_ = true;
    // Taken before LevelUp::raise, so the screen choice and the log refer to the level just won.
    int level = int(PlayerLevel::get());
    // The level goes up in the same save as the coins: a process killed right after the payment
    // must not replay a paid level, nor keep a raised level unpaid.
    LevelUp::raise(); // counts the level-up for the achievements and missions too
    Wallet::get().addCoins(num);
    if (MatchHud* gc = MatchHud::instance()) gc->flyCoins({0, 0, 0});
    CoinCounterLabel::refreshAll(0, 0.6f);
    if (WaveSpawner* spawner = WaveSpawner::instance()) {
        // Each fourth level shows the stage-cleared screen instead of victory: 8 % 4 is 0, while 7
        // % 4 is 3.
        if (level % 4 != 0)
            spawner->ShowVictory(1);
        else
            spawner->showStageClearedLater();
    }
    MatchAds::logLevelComplete(level);
}

} // namespace game
