/*
 * Drives the archer shop panel: picking a card, unlocking, upgrading and earning coins by video.
 * Actions end in selecting a card again, which makes it the current archer if it may be played and
 * then redraws the panel from the stored progress. The card on show and the archer being played
 * are separate, so a locked card can be looked at without changing the fighter. An upgrade that
 * crosses a bar tier freezes the bars while a glow plays, and a short routine then settles them.
 * Closing the panel resets that state.
 */
#include "menus/ArcherPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "menus/MainMenuController.h"
#include "menus/MusicToggle.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/UiTween.h"
#include "progression/ArcherCard.h"
#include "progression/ArcherUpgrades.h"
#include "progression/CardSelection.h"
#include "progression/CardValues.h"
#include "progression/Counters.h"
#include "progression/HeroRental.h"
#include "progression/PlayerLevel.h"
#include "progression/ShopPrices.h"
#include "progression/Wallet.h"
#include "services/AdBridge.h"
#include "services/MenuLink.h"
#include "services/ScreenTexts.h"

namespace game {

namespace {
// Touches the object only when its state differs, so repeated redraws do not toggle anything.
void shown(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->setActive(on);
}
void write(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.get()) x->setText(s);
}
void click() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}
} // namespace

// Searches by ID because a card's position in the list need not equal its ID; null means there is
// no such card.
ArcherCard* ArcherPanel::card(int id) const {
    for (const Ref<ArcherCard>& c : cards)
        if (c && c->ID == id) return c.get();
    return nullptr;
}

// Each segment covers the span from the previous top to its own. With tops of 100, 200 and 400 a
// value of 150 fills 1, 0.5 and 0. The tops must rise strictly, or the division has no span.
std::array<float, 3> ArcherPanel::segmentFills(float value) {
    std::array<float, 3> out{};
    float low = 0;
    for (size_t i = 0; i < 3; ++i) {
        out[i] = std::clamp((value - low) / (tierTops[i] - low), 0.f, 1.f);
        low = tierTops[i];
    }
    return out;
}

// A value exactly on a top still belongs to the lower tier, matching a segment that is just full.
int ArcherPanel::tier(float value) { return value <= tierTops[0] ? 1 : value <= tierTops[1] ? 2 : 3; }

void ArcherPanel::onEnable() {
    if (cards.empty()) return; // still being built
    if (buildOnFirstOpen) {
        // Moved out and cleared before the call, so the build runs once even if it enables the
        // panel again.
        auto build = std::move(buildOnFirstOpen);
        buildOnFirstOpen = nullptr;
        build(*this);
    }
    // The panel opens on the archer being played, or on card 0 if that one has no card.
    const int played = Prefs::getInt(CardSelection::changePlayerKey, 0);
    selectCard(card(played) ? played : 0);
}

void ArcherPanel::onDisable() {
    // Closed mid-settle: its routines stopped, so the next visit starts settled.
    upgrading_ = false;
    // The settling routine normally puts out the glows and clears the steps; once the panel is
    // closed it no longer gets there.
    shown(healthEffect, false);
    shown(damageEffect, false);
    healthStep.clear();
    damageStep.clear();
}

void ArcherPanel::selectCard(int id) {
    ArcherCard* c = card(id);
    if (!c) {
        Log::error("The archer panel has no card {}", id);
        return;
    }
    // Recorded before the playability check, so a locked archer is still shown in the panel.
    shown_ = id;
    if (ArcherUpgrades::select(id)) {
        // Only an archer that can be played becomes current: the match takes its stats.
        if (CardSelection* data = CardSelection::instance()) data->currentCard = c;
        if (MainMenuController* m = MainMenuController::instance()) m->ChangePlayer(id);
    }
    refresh();
}

void ArcherPanel::refresh() {
    const int played = Prefs::getInt(CardSelection::changePlayerKey, 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        ArcherCard* c = cards[i].get();
        if (!c) continue;
        // Ownership and stats are read afresh before anything is drawn, so a purchase or upgrade
        // made just before shows up here. Cards without a matching face are refreshed too.
        c->Unlocked = ArcherUpgrades::owned(c->ID);
        c->refreshStats();
        if (i >= faces.size()) continue;
        const CardFace& f = faces[i];
        shown(f.lockedFrame, !c->Unlocked && !HeroRental::isRented(c->ID));
        shown(f.selectedFrame, c->ID == shown_);
        // This mark follows the archer being played, not each owned one.
        shown(f.ownedMark, c->ID == played);
        shown(f.levelTag, c->Unlocked);
        write(f.levelLabel, ScreenTexts::get().format("ShopLevelShort", {std::to_string(c->Level)}));
    }
    ArcherCard* c = card(shown_);
    if (!c) return;
    write(nameLabel, c->Name);
    const bool rented = HeroRental::isRented(c->ID);
    const bool owned = c->Unlocked;
    // IDs from cardCount upwards have no progress behind them yet and offer neither a purchase nor
    // the coin video.
    const bool comingSoonCard = c->ID >= ArcherUpgrades::cardCount;
    shown(comingSoon, comingSoonCard);
    shown(playingMark, (owned || rented) && c->ID == played);
    shown(rentalBadge, rented);
    if (rented) write(rentalClock, HeroRental::clock(HeroRental::secondsLeft()));
    write(levelLabel, ScreenTexts::get().format("ShopLevelOf", {std::to_string(c->Level), std::to_string(ArcherCard::maxLevel)}));

    // Exactly one action shows, the one the card's state calls for.
    bool upgrade = false, tooLow = false, unlock = false, videos = false, top = false;
    if (owned) {
        const UpgradeResult r = ArcherUpgrades::canUpgrade(c->ID);
        top = r == UpgradeResult::AtTop;
        tooLow = r == UpgradeResult::LevelTooLow;
        // Results other than the top level and the level gate keep the button, so a player short
        // of coins can still press it and be taken to the shop.
        upgrade = !top && !tooLow;
        if (upgrade) write(upgradePrice, std::to_string(c->CoinUpgrade));
        if (tooLow) {
            const auto& gates = CardTable::get(c->ID).LevelLimited;
            // The gate is indexed by the card's current level: level 3 reads gates[3]. Past the
            // end of the table 0 is written.
            const size_t at = static_cast<size_t>(c->Level);
            write(levelTooLowLabel, ScreenTexts::get().format("ShopNeedsLevel",
                                                              {std::to_string(at < gates.size() ? gates[at] : 0)}));
        }
    } else if (!comingSoonCard) {
        if (c->ID == ArcherUpgrades::videoArcher) {
            videos = true;
            // The count is capped at the goal, so 7 videos watched of 5 read "5 / 5".
            write(videoCount, std::to_string(std::min(Counters::get(Counter::AchievementVideosWatched),
                                                      ShopPrices::get().videosToUnlock)) +
                                  " / " + std::to_string(ShopPrices::get().videosToUnlock));
        } else if (c->ID != ArcherUpgrades::conditionArcher && c->priceCoin > 0) {
            unlock = true;
            write(unlockPrice, std::to_string(static_cast<int>(c->priceCoin)));
            shown(unlockRubyIcon, c->unlockByRuby);
            shown(unlockCoinIcon, !c->unlockByRuby);
        }
    }
    shown(upgradeButton, upgrade && !upgrading_);
    shown(levelTooLowButton, tooLow);
    shown(unlockButton, unlock);
    shown(videoUnlock, videos);
    shown(topLevelMark, top);
    shown(videoCoinButton, !comingSoonCard);
    if (MainMenuController* m = MainMenuController::instance())
        write(videoCoinAmount, "+" + mathf::formatWhole(m->VideoCoins));
    // During an upgrade the bars keep their old fill, so the glow can play before the new values
    // appear.
    if (!upgrading_) drawBars(c->Health, c->shotDamage);
}

void ArcherPanel::drawBars(float health, float damage) {
    const auto h = segmentFills(health), d = segmentFills(damage);
    for (size_t i = 0; i < 3; ++i) {
        if (Image* img = healthBar[i].get()) img->fillAmount = h[i];
        if (Image* img = damageBar[i].get()) img->fillAmount = d[i];
    }
    write(healthValue, mathf::formatWhole(std::round(health)));
    // A base damage below 2 is worth its decimal: "1.8", not "1".
    write(damageValue, damage == std::floor(damage) ? mathf::formatWhole(damage) : fmt::format("{:.1f}", damage));
}

void ArcherPanel::BtnUnlock() {
    click();
    switch (ArcherUpgrades::unlock(shown_)) {
    case UnlockResult::Unlocked:
        // Selecting again after the purchase redraws the card as owned and, now that it can be
        // played, makes it the current archer.
        selectCard(shown_);
        showBanner();
        playPreview(shown_, 1.3f);
        break;
    case UnlockResult::ShortCoins:
        if (MenuLink* m = MenuLink::instance()) m->openShop(1);
        break;
    case UnlockResult::ShortRubies:
        if (MenuLink* m = MenuLink::instance()) m->openShop(1);
        break;
    default: break;
    }
}

void ArcherPanel::BtnUpgrade() {
    click();
    if (upgrading_) return; // the last one still settles
    ArcherCard* c = card(shown_);
    // Copied before the upgrade, because the card object itself takes the new stats and the old
    // tier could not be told afterwards.
    const float oldHealth = c ? c->Health : 0, oldDamage = c ? c->shotDamage : 0;
    const UpgradeResult r = ArcherUpgrades::upgrade(shown_);
    if (r == UpgradeResult::ShortCoins) {
        if (MenuLink* m = MenuLink::instance()) m->openShop(1);
        return;
    }
    if (r != UpgradeResult::Upgraded || !c) {
        // A refused upgrade still redraws the card, so the button matches its present state.
        selectCard(shown_);
        return;
    }
    // The bars keep the old values while a crossed tier's glow plays, then settle.
    upgrading_ = true;
    // Refreshes the card's stats while the bars stay frozen; the two comparisons below depend on
    // these new values.
    selectCard(shown_);
    healthStep = tierStep(oldHealth, c->Health, healthBar, healthEffect);
    damageStep = tierStep(oldDamage, c->shotDamage, damageBar, damageEffect);
    if (!healthStep.empty() || !damageStep.empty()) {
        startRoutine(settle());
    } else {
        // No tier was crossed, so there is no glow to wait for and the bars move at once.
        upgrading_ = false;
        refresh();
    }
    playPreview(shown_, 1.5f);
}

// Compares the tiers before and after and, if a higher one was reached, fills the finished segment
// and places the glow on it. The returned text names the step, and an empty one tells the caller
// nothing was crossed. A jump from tier 1 straight to 3 is treated as leaving tier 1.
std::string ArcherPanel::tierStep(float before, float after, std::array<Ref<Image>, 3>& bar,
                                  const Ref<GameObject>& effect) {
    const int from = tier(before), to = tier(after);
    if (to <= from || from > 2) return "";
    const size_t crossed = from == 1 ? 0 : 1;
    if (Image* img = bar[crossed].get()) img->fillAmount = 1;
    if (GameObject* e = effect.get()) {
        RectTransform* rt = e->rectTransform();
        // Only the horizontal place changes with the segment; the glow keeps its height.
        rt->setAnchoredPosition({segmentCentreX[crossed] + 50, rt->anchoredPosition().y});
        e->setActive(true);
        for (TweenScale* t : e->getComponents<TweenScale>()) t->restart();
    }
    return from == 1 ? "1-2" : "3-1";
}

// Waits in real time, so it finishes even when game time is paused. The flag must drop before
// selectCard, or the bars would stay frozen and the upgrade button hidden.
Routine ArcherPanel::settle() {
    co_await WaitForSecondsRealtime(0.7f);
    upgrading_ = false;
    selectCard(shown_); // now the bars show the new values
    co_await WaitForSecondsRealtime(0.2f);
    shown(healthEffect, false);
    shown(damageEffect, false);
    healthStep.clear();
    damageStep.clear();
}

// Cards and faces are matched by index, so the loop stops at the shorter list. The return to idle
// is scheduled only if the upgrade clip really started.
void ArcherPanel::playPreview(int id, float idleAfter) {
    for (size_t i = 0; i < cards.size() && i < faces.size(); ++i)
        if (cards[i] && cards[i]->ID == id)
            if (Animation* a = faces[i].preview.get(); a && a->play("upgrade", PlayMode::StopAll))
                startRoutine(backToIdle(faces[i].preview, idleAfter));
}

// Holds a reference instead of a pointer, since the animation may be destroyed during the wait.
Routine ArcherPanel::backToIdle(Ref<Animation> anim, float after) {
    co_await WaitForSecondsRealtime(after);
    if (Animation* a = anim.get()) a->play("Idle", PlayMode::StopAll);
}

void ArcherPanel::WatchVideoWithCoin() {
    click();
    AdBridge* bridge = AdBridge::instance();
    if (!bridge) {
        Log::info("No ad bridge: the coins-for-video button does nothing");
        return;
    }
    // The reward does not depend on the panel: the callback keeps a checked reference and pays
    // even if the panel has been destroyed before the video ends.
    bridge->ShowRewarded(videoCoinPlacement, [self = Ref<ArcherPanel>(this)] {
        Counters::raise(Counter::DailyVideosWatched);
        // The same counter feeds the video archer's progress text, so it is raised before the
        // panel is redrawn below.
        Counters::raise(Counter::AchievementVideosWatched);
        MainMenuController* m = MainMenuController::instance();
        // Without a main menu the amount is worked out from the player level instead.
        const int coins = static_cast<int>(m ? m->VideoCoins : MainMenuController::coinAdsFor(PlayerLevel::get()));
        // One of three routes takes the coins: the reward popup if there is one, else the menu,
        // else the wallet directly.
        if (m && m->showRewardPopup) m->showRewardPopup(coins);
        else if (m) m->payCoins(coins);
        else Wallet::get().addCoins(coins);
        if (ArcherPanel* a = self.get()) a->selectCard(a->shown_);
    });
}

void ArcherPanel::showBanner() {
    GameObject* b = banner.get();
    if (!b) return;
    if (ArcherCard* c = card(shown_)) write(bannerName, c->Name);
    b->setActive(true);
    // Unlocking again while the banner is up starts its 1.5 s afresh.
    bannerLeft_ = 1.5f;
}

void ArcherPanel::update() {
    // Counts in unscaled time, so the banner also leaves while game time is paused.
    if (bannerLeft_ > 0) {
        bannerLeft_ -= Time::unscaledDeltaTime();
        if (bannerLeft_ <= 0) shown(banner, false);
    }
    // The rental badge follows the clock the match keeps.
    if (HeroRental::isRented(shown_)) {
        rentalSecond_ += Time::unscaledDeltaTime();
        // Rewrites the text about once a second; the remaining time itself is read from HeroRental
        // and not counted here.
        if (rentalSecond_ >= 1) {
            rentalSecond_ = 0;
            write(rentalClock, HeroRental::clock(HeroRental::secondsLeft()));
        }
    }
}

} // namespace game
