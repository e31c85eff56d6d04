/*
 * Runs one popup in two modes that share the frame and the icon list. A generic reward stores its
 * kind and amount when shown and pays them on confirm. The chest is a chain: a timed reveal draws
 * the multiplier and brings in the buttons, taking the chest, directly or after a rewarded video,
 * fixes the payout from the match controller's bonus, and dismissing the notice pays it, raises
 * the level and picks the next screen. Flags for asked, taken and paid carry the state between
 * these steps, and showing a new chest clears them.
 */
#include "match/PopupNhanqua.h"

#include "match/GameControl.h"
#include "match/MatchAds.h"
#include "match/PlayingSceneController.h"
#include "opponents/AutomaticSpawnController.h"
#include "opponents/CoinController.h"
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
#include "services/ConnectInternetManager.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"
#include "services/MenuLink.h"

namespace game {

namespace {
// Earlier tweens on the object are killed first, so reopening in mid-animation does not leave two
// scale tweens fighting. The new tween names the object as its target, which lets the next call
// find it.
void popIn(GameObject* g, float duration) {
    if (!g) return;
    Tweens::kill(g);
    g->transform()->setLocalScale({0.3f, 0.3f, 1});
    Tweens::scale(g->transform(), 1.f, duration).setEase(EaseType::OutBack).setTarget(g).setIgnoreTimeScale();
}

Text* iconAmount(GameObject* icon, bool firstOfSecond) {
    // Generic icons: the label is the icon's second child; chest icons: that child's first child.
    if (!icon || icon->childCount() < 2) return nullptr;
    GameObject* second = icon->child(1);
    if (firstOfSecond) second = second->childCount() > 0 ? second->child(0) : nullptr;
    return second ? second->getComponent<Text>() : nullptr;
}
} // namespace

void PopupNhanqua::start() {
    if (Text* t = textcoinads.get())
        if (MenuLink* menu = MenuLink::instance()) t->setText(std::to_string(int(menu->videoCoinReward())) + " Coins");
}

// ---------------------------------------------------------------- generic popup

void PopupNhanqua::ShowQua(int ID, int SL) {
    popIn(Khung.get(), 0.35f);
    IDqua = ID;
    SLNhanduoc = SL;
    genericPaid_ = false;
    // An ID outside the list hides every icon, and the bounds check below then skips the label.
    for (size_t i = 0; i < IconQua.size(); ++i)
        if (GameObject* g = IconQua[i].get()) g->setActive(int(i) == ID);
    if (ID >= 0 && size_t(ID) < IconQua.size())
        if (Text* t = iconAmount(IconQua[size_t(ID)].get(), false)) t->setText("+ " + std::to_string(SL));
}

void PopupNhanqua::BtnOK() {
    // One reward, one payment, however often the button is hit before the popup goes.
    if (!genericPaid_) {
        // Set before paying, so a second press only closes the popup. The flag starts out true and
        // ShowQua clears it, so a confirm with no reward shown pays nothing.
        genericPaid_ = true;
        GameControl* gc = GameControl::instance();
        if (IDqua == 1) {
            Wallet::get().addRubies(SLNhanduoc);
            if (gc) gc->CreatParticleRuby({0, 0, 0});
        } else if (IDqua == 0) {
            Wallet::get().addCoins(SLNhanduoc);
            CoinController::refreshAll(0, 0.6f);
            if (gc) gc->CreatParticleCoin({0, 0, 0});
        }
        if (IDqua == 0 || IDqua == 1)
            if (MenuLink* menu = MenuLink::instance()) menu->hideShopPopup();
    }
    // The next ShowQua undoes this zero scale, because popIn restarts the frame at 0.3.
    if (GameObject* k = Khung.get()) k->transform()->setLocalScale({0, 0, 1});
    gameObject()->setActive(false);
}

// ---------------------------------------------------------------- boss chest

void PopupNhanqua::ShowQuaBoxboss(int ID, int SL) {
    // Flags left over from an earlier chest would block both buttons and the payment of this one.
    taken_ = paid_ = videoAsked_ = false;
    for (auto& g : GroupBtnOK)
        if (GameObject* b = g.get()) b->setActive(false);
    for (auto& g : IconQua)
        if (GameObject* i = g.get()) i->setActive(false);
    if (GameObject* n = ThongbaoTienboxboss.get()) n->setActive(false);
    popIn(Khung.get(), 0.4f);
    // A reveal still waiting from an earlier call would otherwise draw its own multiplier and
    // bring the buttons in too early.
    stopAllRoutines();
    startRoutine(revealBoxboss(ID, SL));
}

Routine PopupNhanqua::revealBoxboss(int ID, int SL) {
    if (SkeletonAnimation* a = anim.get()) {
        a->setAnimation(0, "in-time", true);
        a->addAnimation(0, "in-time_open", false, 0.5f);
        a->addAnimation(0, "open_idle", true, 0.7f);
    }
    co_await WaitForSeconds(1.3f);
    if (ID >= 0 && size_t(ID) < IconQua.size())
        if (GameObject* icon = IconQua[size_t(ID)].get()) {
            icon->setActive(true);
            if (Text* t = iconAmount(icon, true)) t->setText("+ " + std::to_string(SL) + " Coins");
            popIn(icon, 0.45f);
            // The resting place is read before the icon drops by 40, so the slide ends where the
            // layout put it. The slide must start after popIn, which kills tweens with the same
            // target.
            Vec3 rest = icon->transform()->localPosition();
            icon->transform()->setLocalPosition(rest - Vec3{0, 40, 0});
            Tweens::moveLocal(icon->transform(), rest, 0.45f).setEase(EaseType::OutCubic).setTarget(icon);
        }
    // Drawn once per reveal and kept, so the caption, the preview and the later payout share one
    // factor. With SL 150 and a draw of 3, the labels read x3 and +450.
    RandomXprice = Random::global().range(2, 4);
    if (Text* t = SLX2.get()) t->setText(multiplierCaption(RandomXprice));
    if (Text* t = ShowXrandom.get()) t->setText("+" + std::to_string(SL * RandomXprice));
    co_await WaitForSeconds(0.5f);
    // The buttons stay hidden until the multiplier is drawn, about 1.8 seconds into the reveal
    // (1.3 + 0.5).
    for (auto& g : GroupBtnOK)
        if (GameObject* b = g.get()) {
            b->setActive(true);
            popIn(b, 0.3f);
        }
    if (ConnectInternetManager* net = ConnectInternetManager::instance()) net->CheckInternet();
}

Button* PopupNhanqua::videoButton() const {
    // The button is found by its object name, so renaming it in the scene stops update from
    // switching it on and off.
    for (const auto& g : GroupBtnOK)
        if (GameObject* b = g.get(); b && b->name() == "BtnX2Video") return b->getComponent<Button>();
    return nullptr;
}

void PopupNhanqua::update() {
    if (taken_) return;
    if (Button* v = videoButton()) v->interactable = !videoAsked_ && MatchAds::rewardedReady();
    if (!videoAsked_) return;
    // A video that closed without its reward sends no word; once none is up, offer it again.
    if (MatchAds::advertShowing()) {
        videoIdle_ = 0;
        return;
    }
    // Only unbroken time without an advert counts, since a showing advert resets the sum. Unscaled
    // time keeps it running while the game is paused.
    videoIdle_ += Time::unscaledDeltaTime();
    if (videoIdle_ >= 0.5f) videoAsked_ = false;
}

void PopupNhanqua::X2BoxBoss() {
    if (taken_ || videoAsked_) return;
    if (!MatchAds::rewardedReady()) {
        Log::info("Chest video not available; the take button still pays");
        return;
    }
    videoAsked_ = true;
    videoIdle_ = 0;
    Ref<PopupNhanqua> self = this;
    MatchAds::showRewarded("x2coinboss_reward", [self] {
        // Late rewards (the chest was taken, or the scene is gone) pay nothing more.
        PopupNhanqua* p = self.get();
        if (!p || p->taken_) return;
        // The bonus is multiplied before OkBoxBoss reads it: a bonus of 200 with a factor of 3
        // becomes a Price of 600.
        if (PlayingSceneController* psc = PlayingSceneController::instance()) psc->CoinBonus *= p->RandomXprice;
        p->OkBoxBoss();
    });
}

void PopupNhanqua::OkBoxBoss() {
    if (taken_) return;
    taken_ = true;
    PlayingSceneController* psc = PlayingSceneController::instance();
    // The payout comes from the controller's bonus, not from the SL shown on the icon. Without a
    // controller it is 0, and the level still advances.
    Price = psc ? psc->CoinBonus : 0;
    gameObject()->setActive(false);
    GameObject* n = ThongbaoTienboxboss.get();
    if (!n) {
        HideThongbaotienboxboss();
        return;
    }
    if (Text* t = Tienboxboss.get()) t->setText(std::to_string(Price) + " Coins");
    n->setActive(true);
    popIn(n, 0.3f);
}

void PopupNhanqua::HideThongbaotienboxboss() {
    if (GameObject* n = ThongbaoTienboxboss.get()) n->setActive(false);
    CoroCoin(Price);
}

void PopupNhanqua::CoroCoin(int num) {
    // The notice can be dismissed more than once, and this keeps the coins and the level step to
    // one per chest.
    if (paid_) return;
    paid_ = true;
    // Read before the raise, because the choice of screen and the log below both need the level
    // just finished.
    int level = int(PlayerLevel::get());
    // The level goes up in the same save as the coins: a process killed right after the payment
    // must not replay a paid level, nor keep a raised level unpaid.
    Prefs::setFloat(PlayerLevel::key, float(level + 1));
    Wallet::get().addCoins(num);
    if (GameControl* gc = GameControl::instance()) gc->CreatParticleCoin({0, 0, 0});
    CoinController::refreshAll(0, 0.6f);
    if (AutomaticSpawnController* spawner = AutomaticSpawnController::instance()) {
        // Finishing level 4 or 8 leads to the blacklist panel; finishing 5, 6 or 7 leads to
        // victory.
        if (level % 4 != 0)
            spawner->ShowVictory(1);
        else
            spawner->ShowBlacklistPanel();
    }
    MatchAds::logLevelComplete(level);
}

} // namespace game
