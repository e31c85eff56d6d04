/*
 * Offers three drawn treasures on each new day and shows the strip of days collected so far. Once
 * the loading overlay is gone, update runs the day check a single time; on a new day it draws the
 * treasures, opens the window and reveals them one by one. Collecting records the day, while the
 * payment waits for OK or ClosePanel. CurrentPhanthuong carries the progress: 0 to 2 is the
 * treasure on show, and above 2 the day is recorded. The flags drawn, paid and stripOnly tell the
 * closing paths whether there is still something to pay.
 */
#include "menus/PanelDailyBonus.h"

#include "combat/MatchState.h"
#include "match/MatchAds.h"
#include "match/Tutorial.h"
#include "menus/DailyRewardsKit.h"
#include "menus/MainMenuController.h"
#include "menus/OnlineGiftBox.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTween.h"
#include "progression/Counters.h"
#include "progression/DailyBonus.h"
#include "progression/DayChange.h"
#include "progression/Inventory.h"
#include "progression/PlayerLevel.h"
#include "progression/SpinWheel.h"
#include "progression/TutorialProgress.h"
#include "services/LoadingOverlay.h"
#include "services/ScreenTexts.h"

namespace game {

namespace {
const Color kTicked = Color::white();
const Color kUnticked = Color::hex(0x9aa4b0);
} // namespace

// Items use pictures 1 to 4 by item kind, rubies 5, the archer 6, and the rest 0. An item kind
// outside 1 to 4, such as 7, falls back to picture 1.
int TreasureDailyBonus::iconFor(int kind, int itemKind) {
    if (DailyBonus::paysItems(kind)) return itemKind >= 1 && itemKind <= 4 ? itemKind : 1;
    if (kind == DailyBonus::kindRuby) return 5;
    if (kind == DailyBonus::kindArcher) return 6;
    return 0;
}

void TreasureDailyBonus::showIcon(int icon) {
    for (size_t i = 0; i < Icons.size(); ++i) daily::show(Icons[i], static_cast<int>(i) == icon);
}

// The factor k changes the label alone: with SL at 50 and k at 2 it shows 100 while SL, the amount
// paid, stays 50.
void TreasureDailyBonus::showLabel(int k) {
    Text* t = Label.get();
    if (!t) return;
    if (ID == DailyBonus::kindArcher) t->setText("Green Bow");
    else if (DailyBonus::paysCoins(ID)) t->setText(daily::coinsText(k * SL));
    else t->setText(daily::countText(k * SL));
}

void TreasureDailyBonus::ClaimTreasure() { DailyBonus::pay(ID, SL, IDItem, &daily::payCoins); }

void TreasureSkip::ShowSL(int IDICon) {
    for (size_t i = 0; i < Icon.size(); ++i) daily::show(Icon[i], static_cast<int>(i) == IDICon);
}

void TreasureSkip::ShowTextSL(int indexSL, int index) {
    // Keeps the amount without the factor; the label shows the product. The coins flag has to be
    // set before this call, as it picks the text format.
    SL = indexSL;
    if (Text* t = LabelSL.get()) t->setText(coins ? daily::coinsText(indexSL * index) : daily::countText(indexSL * index));
}

void PanelDailyBonus::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(gameObject());
        return;
    }
    // A reload on a new day must not start the next level under the panel: the flag is read
    // as the menu starts, so it is cleared before that.
    LoadingOverlay* overlay = LoadingOverlay::instance();
    // These are the conditions under which dayCheck opens the window, but dayCheck runs from
    // update, after the menu has started.
    if (overlay && overlay->dismissed && TutorialProgress::step() != TutorialStep::FirstShot &&
        DailyBonus::isNewDay(Time::now()))
        MatchState::current().startNextAtOnce = false;
}

void PanelDailyBonus::start() {
    hideWindow();
    daily::show(SkipPopup, false);
}

void PanelDailyBonus::onDestroy() { Engine::current().instances().release(this); }

void PanelDailyBonus::update() {
    if (!checked) {
        LoadingOverlay* overlay = LoadingOverlay::instance();
        // No overlay (a scene started on its own) counts as dismissed.
        if (!overlay || overlay->dismissed) Checkloading();
    }
    // The skip popup holds the play button as the window does, so closing the window into the
    // popup does not free it.
    const bool hold = showing() || (SkipPopup && SkipPopup->activeSelf());
    if (hold) {
        daily::holdStart();
    } else if (holdingStart_) {
        // The menu's return animation may have freed the play button while the skip popup still
        // held it: free it again once nothing of the panel is up.
        if (MainMenuController* m = MainMenuController::instance()) m->enableBoxBtnStart();
    }
    // Remembering the last frame's state makes the button come free once, on the change, and not
    // on every frame.
    holdingStart_ = hold;
}

bool PanelDailyBonus::showing() const { return Window && Window->activeSelf(); }

void PanelDailyBonus::Checkloading() {
    // Set first, so the check and the start of the gift count happen once for this panel.
    checked = true;
    if (dayCheck()) startRoutine(revealLater());
    // Comes after the day check, which may raise the new-day event; the gift box then starts from
    // a count already reset.
    if (OnlineGiftBox* box = OnlineGiftBox::instance()) box->Delay();
}

bool PanelDailyBonus::dayCheck() {
    const DateTime now = Time::now();
    if (!DailyBonus::isNewDay(now)) {
        // a clock set back pays nothing either
        const TutorialStep step = TutorialProgress::step();
        if (step == TutorialStep::SecondTarget || step == TutorialStep::HeadShot) Tutorial::TutorialLevel1();
        return false;
    }
    // Leaves before the draw and the day's effects, so the first tutorial shot does not use up the
    // day.
    if (TutorialProgress::step() == TutorialStep::FirstShot) return false;
    drawTreasures();
    daily::show(Window, true);
    daily::show(Hom, false);
    daily::show(HomOpen, true);
    daily::show(Note, false);
    CurrentPhanthuong = 0;
    paid = false;
    stripOnly = false;
    for (auto& c : Treasuredailybonus) daily::show(c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>(), false);
    daily::show(BtnReveal, false);
    daily::show(GroupCollect, false);
    daily::show(ButtonOK, false);
    // Today is not recorded yet, so the strip shows the earlier days only; recordDay adds today's
    // tick.
    tickStrip(DailyBonus::stored().count);
    // Effects of the day run once per calendar day, even if the treasures wait for a later start.
    if (DailyBonus::takeNewDayEffects(now)) {
        DayChange::get().newDay.raise();
        SpinWheel::setTickets(1);
        Log::info("A new day {}: the free spin ticket is granted", now.toString());
    }
    if (MainMenuController* m = MainMenuController::instance()) m->ShowSpinTicketBadge();
    MatchState::current().startNextAtOnce = false;
    return true;
}

void PanelDailyBonus::drawTreasures() {
    Random& rng = Engine::current().random();
    rd = DailyBonus::drawKinds(rng, DailyBonus::today(), DailyBonus::archerLocked());
    const float level = PlayerLevel::get();
    for (size_t n = 0; n < 3; ++n) {
        TreasureDailyBonus* card = Treasuredailybonus[n].get();
        // A card that is not wired is passed over together with its entry in the skip popup; the
        // other treasures are still prepared.
        if (!card) continue;
        card->ID = rd[n];
        if (DailyBonus::paysItems(card->ID)) card->IDItem = rng.range(1, 5);
        card->SL = DailyBonus::amount(card->ID, level);
        const int icon = TreasureDailyBonus::iconFor(card->ID, card->IDItem);
        card->showIcon(icon);
        card->showLabel(1);
        if (TreasureSkip* skip = Treasureskip[n].get()) {
            skip->coins = DailyBonus::paysCoins(card->ID);
            skip->ShowSL(icon);
            if (card->ID == DailyBonus::kindArcher) {
                if (Text* t = skip->LabelSL.get()) t->setText("Green Bow");
            } else {
                skip->ShowTextSL(card->SL, 1);
            }
        }
    }
    // From here on the closing paths know there are treasures to pay or record; opening the strip
    // alone does not set this.
    drawn = true;
}

void PanelDailyBonus::tickStrip(int count) {
    for (size_t i = 0; i < IconTicked.size(); ++i) {
        // A count of 3 ticks the entries 0, 1 and 2 and leaves the others unticked.
        const bool on = static_cast<int>(i) < count;
        daily::show(IconTicked[i], on);
        if (Text* t = LabelDay[i].get()) t->color = on ? kTicked : kUnticked;
    }
}

Routine PanelDailyBonus::revealLater() {
    co_await WaitForSecondsRealtime(1.f);
    showPhanthuong(0);
}

void PanelDailyBonus::showPhanthuong(int n) {
    // The number is how many treasures are still hidden: 2 with the first one shown, 0 with the
    // third.
    if (Text* t = TreasureCount.get()) t->setText(std::to_string(2 - n));
    if (TreasureDailyBonus* card = Treasuredailybonus[static_cast<size_t>(n)].get()) {
        card->gameObject()->setActive(true);
        daily::replayTweens(card->gameObject());
    }
    daily::show(BtnReveal, CurrentPhanthuong < 2);
    daily::show(GroupCollect, CurrentPhanthuong >= 2);
}

void PanelDailyBonus::recordDay() {
    DailyBonus::record(Time::now());
    const int count = DailyBonus::today();
    // The count is read after recording. A 0 here is drawn as a full strip, so finishing the cycle
    // does not look like an empty one.
    tickStrip(count == 0 ? DailyBonus::cycleDays : count);
    // Marks the day as recorded; ClosePanel and the video callback test for it.
    CurrentPhanthuong = 3;
}

void PanelDailyBonus::BtnTreasureReward() {
    // The old value decides: 0 and 1 reveal the next treasure, 2 records the day, and 3 or more
    // does nothing. The counter still grows on those extra calls, so the tests elsewhere compare
    // with 2 instead of looking for exactly 3.
    const int old = CurrentPhanthuong++;
    if (old < 2) {
        showPhanthuong(CurrentPhanthuong);
        return;
    }
    if (old > 2) return; // already recorded
    recordDay();
    // The video callback can arrive after the window was closed; the day is recorded all the same,
    // but there is nothing to animate.
    if (showing()) startRoutine(gather());
    daily::show(BtnReveal, false);
    daily::show(GroupCollect, false);
}

Routine PanelDailyBonus::gather() {
    co_await WaitForSecondsRealtime(0.5f);
    daily::replayTweens(Hom.get());
    co_await WaitForSecondsRealtime(1.f);
    daily::show(ButtonOK, true);
}

void PanelDailyBonus::ClaimDaily() {
    BtnTreasureReward();
    daily::clickSound();
}

void PanelDailyBonus::ClaimDailyX2() {
    MatchAds::showRewarded("dailyx2_reward", [self = Ref<PanelDailyBonus>(this)] {
        // Once the day is recorded the amounts are settled, so a late video changes nothing.
        if (!self || self->CurrentPhanthuong > 2) return;
        for (size_t n = 0; n < 3; ++n) {
            TreasureDailyBonus* card = self->Treasuredailybonus[n].get();
            if (!card || card->ID == DailyBonus::kindArcher) continue;
            // The labels come before the doubling because they multiply SL themselves. With SL at
            // 50 they show 100 and SL then becomes 100; the other order would show 200. The bow
            // has no amount to double and was passed over above.
            card->showLabel(2);
            if (TreasureSkip* skip = self->Treasureskip[n].get()) skip->ShowTextSL(card->SL, 2);
            card->SL *= 2;
        }
        self->BtnTreasureReward();
        daily::clickSound();
        Counters::raise(Counter::DailyVideosWatched);
        Counters::raise(Counter::AchievementVideosWatched);
    });
}

void PanelDailyBonus::payAll() {
    // OK and ClosePanel can both arrive here for the same draw; the flag, reset by dayCheck, lets
    // the first one pay.
    if (paid) return;
    paid = true;
    for (const Ref<TreasureDailyBonus>& c : Treasuredailybonus)
        if (c) c->ClaimTreasure();
    if (TutorialProgress::step() != TutorialStep::FirstShot) Tutorial::TutorialLevel1();
}

void PanelDailyBonus::hideWindow() {
    daily::show(Window, false);
}

void PanelDailyBonus::BtnOK() {
    hideWindow();
    // When the window was opened just to look at the strip, OK closes it without paying.
    if (!stripOnly) {
        payAll();
        if (MainMenuController* m = MainMenuController::instance()) m->PlayButtonsReturn();
    }
    stripOnly = false;
    daily::clickSound();
}

void PanelDailyBonus::BtnBackDailyBonus() {
    // Worked out before stripOnly is cleared below. It is true when treasures were drawn and the
    // day is not recorded, which is when the skip popup has to follow. Nothing is paid here.
    const bool pending = !stripOnly && drawn && CurrentPhanthuong <= 2;
    hideWindow();
    stripOnly = false;
    if (MainMenuController* m = MainMenuController::instance()) {
        m->PlayButtonsReturn();
        if (pending) m->SkipOnlineGift = false;
    }
    if (pending) {
        daily::show(SkipPopup, true);
        if (GameObject* p = SkipPopup.get())
            if (!p->children().empty()) daily::replayTweens(p->children().front());
    }
    daily::clickSound();
}

// Settles whatever is left: payment if OK was not pressed, and the day if it was not recorded.
// Each half has its own guard, so calling this again changes nothing.
void PanelDailyBonus::ClosePanel() {
    if (!drawn) return;
    payAll();
    if (CurrentPhanthuong <= 2) recordDay();
}

void PanelDailyBonus::ShowStrip() {
    // An open window may hold the day's treasures, and laying the strip over it would set
    // stripOnly and make OK skip their payment.
    if (showing()) return;
    stripOnly = true;
    daily::show(Window, true);
    daily::show(Hom, true);
    daily::show(HomOpen, false);
    for (auto& c : Treasuredailybonus) daily::show(c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>(), false);
    daily::show(BtnReveal, false);
    daily::show(GroupCollect, false);
    daily::show(ButtonOK, true);
    daily::show(Note, true);
    if (Text* t = TreasureCount.get()) t->setText("");
    tickStrip(DailyBonus::stored().count);
    daily::clickSound();
}

void PanelDailyBonus::onApplicationQuit() {
    // Leaving the game never loses the day's treasures, nor counts the day twice.
    if (drawn) ClosePanel();
}

} // namespace game
