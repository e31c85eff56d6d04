/*
 * Counts seconds of play towards the day's milestones and hands out a tier of three rewards at
 * each one. The count stops at a milestone until the player taps the box; a short delay later the
 * panel opens with that tier. The panel reveals the rewards, reports the tier as collected so the
 * box moves to its next milestone, and pays on OK, on being disabled or on quitting. Two flags on
 * the panel keep these paths apart: owed guards the payment and reported guards the step to the
 * next milestone.
 */
#include "menus/OnlineGiftBox.h"

#include <fmt/format.h>

#include "match/MatchAds.h"
#include "menus/DailyRewardsKit.h"
#include "menus/MainMenuController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "progression/Counters.h"
#include "progression/DayChange.h"
#include "progression/Inventory.h"
#include "services/ScreenTexts.h"

namespace game {

void OnlineGiftReward::ShowSL() {
    // The reward type is the index of its picture, so exactly the matching one is shown; a type
    // outside the array shows none.
    for (size_t i = 0; i < Icons.size(); ++i) daily::show(Icons[i], static_cast<int>(i) == reward.type);
    if (Text* t = LabelSL.get())
        t->setText(reward.type == GiftReward::Coins ? daily::coinsText(reward.amount) : daily::countText(reward.amount));
}

void OnlineGiftReward::ClaimReward() { OnlineGift::pay(reward, &daily::payCoins); }

void OnlineGiftBox::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    table = OnlineGift::load();
    // The day's reset: the count starts again from the first milestone.
    dayToken_ = DayChange::get().newDay.add([self = Ref<OnlineGiftBox>(this)] {
        // The stored time goes first because Delay reads it back. If the count has not started
        // yet, the later first call to Delay finds the key already gone.
        Prefs::deleteKey(OnlineGift::timeKey);
        Prefs::save();
        if (self && self->counting_) self->Delay();
    });
    if (Button* b = tapArea.get())
        b->onClick.add([self = Ref<OnlineGiftBox>(this)] {
            if (self) self->RewardOnlineGift();
        });
    setLook(Look::Idle);
    if (Text* t = lbTimeLeft.get()) t->setText("");
}

namespace {
// An active bar may still be scaled down, so it counts as shown only above half its size.
bool barShown(const MainMenuController& m) {
    const GameObject* bar = m.PanelBtnMenu.get();
    return bar && bar->activeInHierarchy() && bar->transform()->localScale().x > 0.5f;
}
} // namespace

// The box stands among the bar's buttons: a list or panel that puts the bar away hides it too,
// so it is never tapped from under another screen.
void OnlineGiftBox::update() {
    MainMenuController* m = MainMenuController::instance();
    GameObject* group = m ? m->GroupOnlineGift.get() : nullptr;
    if (!group) return;
    const OnlineGiftPanel* p = panelonlinegift.get();
    const bool panelUp = p && p->gameObject()->activeInHierarchy();
    // The tap hides the bar at once but the panel comes 0.7 seconds later; the second condition
    // keeps the opening box visible in between.
    const bool on = barShown(*m) || (look == Look::Opening && !panelUp);
    const float scale = on ? 1.f : 0.f;
    if (group->transform()->localScale().x != scale) group->transform()->setLocalScale({scale, scale, 1});
}

void OnlineGiftBox::onDestroy() {
    DayChange::get().newDay.remove(dayToken_);
    Engine::current().instances().release(this);
}

void OnlineGiftBox::onApplicationQuit() {
    // Before Delay has run, Time is still 0 and storing it would wipe the saved count.
    if (counting_) OnlineGift::storeTime(Time);
}

void OnlineGiftBox::setLook(Look l) {
    look = l;
    daily::show(LookIdle, l == Look::Idle);
    daily::show(LookReady, l == Look::Ready || l == Look::Opening);
    daily::show(LookOpen, l == Look::Open);
    if (Button* b = tapArea.get()) b->interactable = l == Look::Idle || l == Look::Ready;
}

void OnlineGiftBox::showDone() {
    if (Text* t = lbTimeLeft.get()) t->setText(ScreenTexts::of("GiftDone"));
    setLook(Look::Open);
}

void OnlineGiftBox::Delay() {
    Time = OnlineGift::storedTime();
    currentMoctime = table.milestoneFor(Time);
    if (allTaken()) showDone();
    else setLook(Look::Idle);
    // Delay runs again on a new day; the flag keeps a second ticking routine from starting, which
    // would count two seconds for each one.
    if (!counting_) {
        counting_ = true;
        startRoutine(tick());
    }
    ShowTime();
}

Routine OnlineGiftBox::tick() {
    for (;;) {
        co_await WaitForSecondsRealtime(1.f);
        ShowTime();
    }
}

bool OnlineGiftBox::giftReady() const {
    // Equality matters: opening the gift moves Time one past the milestone, so the same gift is
    // not ready twice.
    return !allTaken() && currentMoctime >= 0 && Time == table.milestones[static_cast<size_t>(currentMoctime)];
}

// Shows the time left, then counts the second. With a goal of 300 and Time at 235 the label reads
// 01:05 and Time becomes 236. At 300 the box turns ready and the count stands still. Once the gift
// is opened Time is 301, past the goal, so nothing moves until Claimed sets the next goal.
void OnlineGiftBox::ShowTime() {
    if (currentMoctime < 0 || allTaken() || Time > table.milestones.back()) return;
    const int goal = table.milestones[static_cast<size_t>(currentMoctime)];
    const int r = goal - Time;
    if (r == 0) {
        if (Text* t = lbTimeLeft.get()) t->setText(ScreenTexts::of("GiftReady"));
        if (look == Look::Idle) setLook(Look::Ready);
    } else if (look != Look::Opening && look != Look::Open) {
        if (Text* t = lbTimeLeft.get()) t->setText(fmt::format("{:02}:{:02}", r / 60, r % 60));
    }
    if (Time < goal) {
        ++Time;
        OnlineGift::storeTime(Time);
        if (look != Look::Idle) setLook(Look::Idle);
    }
}

void OnlineGiftBox::RewardOnlineGift() {
    if (!giftReady()) return; // a tap before the milestone does nothing
    if (MainMenuController* m = MainMenuController::instance(); m && !barShown(*m)) return;
    setLook(Look::Opening);
    daily::holdStart(); // the panel opens in a moment; no match starts under it
    if (Button* b = tapArea.get()) b->interactable = false;
    // Tells the panel which tier to show; open checks this index before using it.
    if (OnlineGiftPanel* p = panelonlinegift.get()) p->CurrentMocqua = currentMoctime;
    // The bar leaves with the tap: nothing else opens in the moment before the panel does.
    if (MainMenuController* m = MainMenuController::instance()) daily::show(m->PanelBtnMenu, false);
    startRoutine(openLater());
    daily::clickSound();
}

Routine OnlineGiftBox::openLater() {
    co_await WaitForSecondsRealtime(0.7f);
    // Taken only as the panel shows it, so a game closed in between keeps the gift waiting.
    ++Time;
    OnlineGift::storeTime(Time);
    OnlineGiftPanel* p = panelonlinegift.get();
    if (p && p->open()) co_return;
    // The tap put the bar away, so it has to come back when the panel could not open.
    if (MainMenuController* m = MainMenuController::instance()) m->SetActivePanel("PanelBtnMenu");
}

// With milestones 60 and 120, the first gift is opened at 61, below 120, so the index goes to 1
// and counting resumes. The last is opened at 121: the index becomes 2, the list's size, which is
// what allTaken tests.
void OnlineGiftBox::Claimed() {
    if (Time < table.milestones.back()) {
        ++currentMoctime;
        setLook(Look::Idle);
        return;
    }
    ++Time;
    OnlineGift::storeTime(Time);
    currentMoctime = static_cast<int>(table.milestones.size());
    showDone();
}

void OnlineGiftPanel::update() { daily::holdStart(); }

bool OnlineGiftPanel::open() {
    OnlineGiftBox* box = GiftOnline.get();
    if (!box || CurrentMocqua < 0 || CurrentMocqua >= static_cast<int>(box->table.tiers.size())) return false;
    if (MainMenuController* m = MainMenuController::instance()) {
        m->SetActivePanel(gameObject()->name());
    }
    // Activated here too, since without a menu the call above is skipped.
    gameObject()->setActive(true);
    daily::replayTweens(gameObject());
    const auto& tier = box->table.tiers[static_cast<size_t>(CurrentMocqua)];
    for (size_t i = 0; i < 3; ++i)
        if (OnlineGiftReward* r = Rewards[i].get()) {
            // The reward is a copy, so doubling it after a video leaves the box's table unchanged.
            r->reward = tier[i];
            r->ShowSL();
            r->gameObject()->setActive(false);
        }
    CurrentGift = 0;
    owed = true;
    reported = false;
    daily::show(BtnSkip, true);
    daily::show(BtnClaim, false);
    daily::show(BtnClaimx2, false);
    daily::show(BtnOk, false);
    startRoutine(revealFirst());
    return true;
}

Routine OnlineGiftPanel::revealFirst() {
    co_await WaitForSecondsRealtime(0.7f);
    if (!reported) showReward(0); // a skip before the first reveal already laid them all out
}

// Takes 0 to 2, the index of the reward to reveal. The plain claim button stays until the third
// reward, then the doubling button replaces it.
void OnlineGiftPanel::showReward(int n) {
    if (OnlineGiftReward* r = Rewards[static_cast<size_t>(n)].get()) {
        r->gameObject()->setActive(true);
        daily::replayTweens(r->gameObject());
    }
    daily::show(BtnClaim, n < 2);
    daily::show(BtnClaimx2, n >= 2);
}

void OnlineGiftPanel::report() {
    // Claim, the video, the skip button and onDisable all end here; without the guard the box
    // would move on by two milestones.
    if (reported) return;
    reported = true;
    if (OnlineGiftBox* box = GiftOnline.get()) box->Claimed();
}

void OnlineGiftPanel::Claim() {
    // The first two calls reveal the second and third reward; the call after that collects the
    // tier.
    if (CurrentGift >= 2) {
        startRoutine(collect());
        report();
    } else {
        showReward(++CurrentGift);
    }
    daily::clickSound();
}

void OnlineGiftPanel::Claimx2() {
    MatchAds::showRewarded("gift_reward", [self = Ref<OnlineGiftPanel>(this)] {
        // The callback may come after the tier was skipped or paid; doubling then would be too
        // late, so it is dropped.
        if (!self || !self->owed || self->reported) return;
        for (const Ref<OnlineGiftReward>& r : self->Rewards)
            if (r) {
                r->reward.amount *= 2;
                r->ShowSL();
            }
        self->startRoutine(self->collect());
        self->report();
        daily::clickSound();
        Counters::raise(Counter::DailyVideosWatched);
        Counters::raise(Counter::AchievementVideosWatched);
    });
}

void OnlineGiftPanel::BtnBackOnlineGift() {
    if (!owed || reported) return;
    startRoutine(collect());
    report();
    daily::show(BtnSkip, false);
    if (MainMenuController* m = MainMenuController::instance()) m->enableBoxBtnStart();
    daily::clickSound();
}

Routine OnlineGiftPanel::collect() {
    daily::show(BtnClaim, false);
    daily::show(BtnClaimx2, false);
    co_await WaitForSecondsRealtime(0.5f);
    // A skip can come before all three were revealed, so the whole tier is shown before OK
    // appears.
    for (const Ref<OnlineGiftReward>& r : Rewards)
        if (r) r->gameObject()->setActive(true);
    daily::replayTweens(Hom.get());
    co_await WaitForSecondsRealtime(1.f);
    daily::show(BtnSkip, false);
    daily::show(BtnOk, true);
}

void OnlineGiftPanel::payTier() {
    if (!owed) return;
    // Cleared before paying, so OK followed by onDisable or a quit pays once.
    owed = false;
    for (const Ref<OnlineGiftReward>& r : Rewards)
        if (r) r->ClaimReward();
}

void OnlineGiftPanel::Ok() {
    // Paid before the panel is deactivated: onDisable then finds nothing owed and does not pay
    // again.
    payTier();
    gameObject()->setActive(false);
    if (MainMenuController* m = MainMenuController::instance()) {
        m->SetActivePanel("PanelBtnMenu");
        m->enableBoxBtnStart();
    }
    daily::clickSound();
}

void OnlineGiftPanel::onDisable() {
    // Put away by another screen before OK: the box counted the tier as taken, so it is paid.
    if (!owed) return;
    Log::info("The gift panel closed before OK; its rewards are paid");
    owed = false;
    for (const Ref<OnlineGiftReward>& r : Rewards)
        if (r) OnlineGift::pay(r->reward);
    report();
}

void OnlineGiftPanel::onApplicationQuit() {
    // A tier whose box was opened is paid even if the game closes on the panel.
    payTier();
}

} // namespace game
