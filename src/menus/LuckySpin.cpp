/*
 * Runs the prize wheel from the button to the payout. A ticket, a video or coins lead to
 * StartSpin, which draws the prize before any light moves; the showUnlockEffect routine then only
 * plays the show and hands the slot to ClosePanelItem, which pays it. Two fields carry the state:
 * spinning blocks new spins and closing while the show runs, and TreasureReward holds the slot
 * still to be paid, negative when there is none. Quitting settles whatever these two say is owed.
 */
#include "menus/LuckySpin.h"

#include "match/MatchAds.h"
#include "menus/DailyRewardsKit.h"
#include "menus/MainMenuController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiTween.h"
#include "progression/Counters.h"
#include "progression/Wallet.h"
#include "services/MenuLink.h"

namespace game {

void LuckySpin::awake() {
    Engine::current().instances().claim(this);
    wheel = SpinWheel::load();
}

void LuckySpin::onDestroy() { Engine::current().instances().release(this); }

void LuckySpin::onEnable() { showButtons(); }

void LuckySpin::update() { daily::holdStart(); }

void LuckySpin::showButtons() {
    const int tickets = SpinWheel::tickets();
    daily::show(BtnFreeSpin, tickets > 0);
    daily::show(BtnSpinVideo, tickets <= 0);
    if (Text* t = LabelSLTicket.get()) t->setText("x" + std::to_string(tickets));
}

void LuckySpin::open() {
    gameObject()->setActive(true);
    daily::replayTweens(gameObject());
    daily::clickSound();
}

void LuckySpin::close() {
    // Leaving is refused while the lights run or the reward panel is up, because the prize is paid
    // only when that panel closes.
    if (spinning || (PanelReward && PanelReward->activeSelf())) return;
    if (MainMenuController* m = MainMenuController::instance()) {
        Ref<GameObject> self = gameObject();
        m->backToHome("spinbacktohome", [self] {
            if (GameObject* g = self.get()) g->setActive(false);
        }, true);
        return;
    }
    gameObject()->setActive(false);
    daily::clickSound();
}

void LuckySpin::SpinWithTicket() {
    if (spinning || SpinWheel::tickets() <= 0) return;
    SpinWheel::setTickets(0);
    if (MainMenuController* m = MainMenuController::instance()) m->ShowSpinTicketBadge();
    showButtons();
    StartSpin();
    daily::clickSound();
}

void LuckySpin::WatchVideoToSpin() {
    if (spinning) return;
    MatchAds::showRewarded("spin_reward", [self = Ref<LuckySpin>(this)] {
        // Checked again because the video takes time: by its end the panel may be gone or another
        // spin under way.
        if (!self || self->spinning) return;
        self->showButtons();
        self->StartSpin();
        daily::clickSound();
        Counters::raise(Counter::DailyVideosWatched);
        Counters::raise(Counter::AchievementVideosWatched);
    });
}

void LuckySpin::SpinWithCoin() {
    if (spinning) return;
    // A balance equal to the price is enough. Below it the shop opens and nothing is charged.
    if (Wallet::get().coins() < wheel.price) {
        if (MenuLink* menu = MenuLink::instance()) menu->openShop(1);
        return;
    }
    Wallet::get().addCoins(-wheel.price);
    StartSpin();
    daily::clickSound();
}

void LuckySpin::StartSpin() {
    const int drawn = wheel.draw(Engine::current().random());
    if (drawn < 0) {
        Log::error("The spin's ring has no prize; no spin");
        return;
    }
    // Both fields are set before the routine starts, since onApplicationQuit relies on them to pay
    // a prize whose show is unfinished.
    idTreasure = drawn;
    spinning = true;
    for (const Ref<GameObject>& e : Equip) daily::show(e, false);
    daily::show(GroupBtnSpin, false);
    daily::show(BtnBack, false);
    // Every spin counts for the lucky achievement, also during the tutorial.
    Counters::raise(Counter::AchievementSpins);
    Prefs::save();
    startRoutine(showUnlockEffect(idTreasure));
}

void LuckySpin::tick() {
    auto clip = AudioClip::get("Click");
    if (!clip) return;
    auto* source = getComponent<AudioSource>();
    if (!source) source = gameObject()->addComponent<AudioSource>();
    source->playOneShot(clip, 0.5f);
}

Routine LuckySpin::showUnlockEffect(int id) {
    const int n = static_cast<int>(Equip.size());
    // One order is drawn and reused in each round. It decides only how the lights run, as id was
    // drawn beforehand.
    const std::vector<int> order = SpinWheel::lightingOrder(n, Engine::current().random());
    for (int round = 0; round < rounds; ++round) {
        int lit = -1;
        for (int slot : order) {
            // With the order 2, 0, 1, slot 2 lights, goes out as 0 lights, and 0 goes out as 1
            // lights. The line after the loop darkens 1, so the next round starts dark.
            if (lit >= 0) daily::show(Equip[static_cast<size_t>(lit)], false);
            daily::show(Equip[static_cast<size_t>(slot)], true);
            lit = slot;
            tick();
            co_await WaitForSecondsRealtime(stepSeconds);
        }
        if (lit >= 0) daily::show(Equip[static_cast<size_t>(lit)], false);
    }
    if (id < n) daily::show(Equip[static_cast<size_t>(id)], true);
    // From here the prize is owed through this field, and ClosePanelItem accepts a tap.
    TreasureReward = id;
    daily::show(PanelReward, true);
    for (const Ref<GameObject>& v : ItemPanelTrathuong) daily::show(v, false);
    if (GameObject* frame = RewardFrame.get())
        for (TweenScale* t : frame->getComponents<TweenScale>()) t->sample(0); // it pops in with the prize
    co_await WaitForSecondsRealtime(0.2f);
    if (id < static_cast<int>(ItemPanelTrathuong.size())) daily::show(ItemPanelTrathuong[static_cast<size_t>(id)], true);
    daily::replayTweens(RewardFrame.get());
    spinning = false;
}

void LuckySpin::ClosePanelItem() {
    // Nothing is owed below 0, so a second tap on the closing button pays nothing.
    if (TreasureReward < 0) return;
    daily::show(PanelReward, false);
    for (const Ref<GameObject>& v : ItemPanelTrathuong) daily::show(v, false);
    daily::show(GroupBtnSpin, true);
    daily::show(BtnBack, true);
    const int slot = TreasureReward;
    // The slot is copied and the field cleared before paying, so the same prize cannot be paid
    // again from here or on quitting.
    TreasureReward = -1;
    if (slot < static_cast<int>(wheel.slots.size())) SpinWheel::pay(wheel.slots[static_cast<size_t>(slot)], &daily::payCoins);
    showButtons();
    daily::clickSound();
}

void LuckySpin::onApplicationQuit() {
    // A prize drawn is a prize paid, even when the game closes before the reward panel does.
    if (spinning) TreasureReward = idTreasure;
    // The range check skips the negative "nothing owed" value. Unlike ClosePanelItem, this pays
    // without daily::payCoins, which would go through the menu.
    if (TreasureReward >= 0 && TreasureReward < static_cast<int>(wheel.slots.size()))
        SpinWheel::pay(wheel.slots[static_cast<size_t>(TreasureReward)]);
    TreasureReward = -1;
    spinning = false;
}

} // namespace game
