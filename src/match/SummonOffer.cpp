/*
 * Offers a hero the player does not own, to rent for a video or to buy, and keeps the clock of a
 * running rental. awake adds the seconds since the last onDestroy to counted_ and hooks into
 * DefeatScreen; update goes on counting, and ShowPanelSumonHeroes opens the panel when HeroRental
 * says the count is due. The hero on show stays in offered_ until close sets it to -1, which makes
 * SummonNow and Unlock do nothing.
 */
#include "match/SummonOffer.h"

#include <cstdlib>
#include <string>

#include "match/DefeatScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/ArcherUpgrades.h"
#include "progression/CardSelection.h"
#include "progression/CardValues.h"
#include "progression/FigureCatalogue.h"
#include "progression/HeroRental.h"
#include "progression/PlayerLevel.h"
#include "services/AdBridge.h"
#include "services/ScreenTexts.h"

namespace game {

namespace {

long long nowSeconds() { return static_cast<long long>(Engine::current().clock().wallSeconds()); }

// The whole text must be a decimal number of 0 or more: "12x" or "-5" is logged and read as 0,
// which awake treats as no time stored.
long long storedCloseTime() {
    const std::string s = Prefs::getString(HeroRental::closeTimeKey, "0");
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != '\0' || v < 0) {
        Log::error("Stored close time \"{}\" is not a time; counting from now", s);
        return 0;
    }
    return v;
}

// Acts only on a change, because update calls it every frame for the badge.
void show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->setActive(on);
}

// Of a pair of heroes: the locked one, a draw when both are, -1 when both are owned.
int fromPair(int a, int b, int coin) {
    const bool lockedA = !ArcherUpgrades::owned(a), lockedB = !ArcherUpgrades::owned(b);
    if (lockedA && lockedB) return coin == 0 ? a : b;
    if (lockedA) return a;
    if (lockedB) return b;
    return -1;
}

} // namespace

// A level on a boundary belongs to the upper band: 49 takes the first pair, 50 the second, 100 the
// mixed band and 150 the top pair. coin settles a pair only when both heroes are locked. The
// result is -1 when every hero of the band is owned.
int SummonOffer::pick(float level, int coin) {
    const auto& h = heroes;
    if (level < 50) return fromPair(h[0], h[1], coin);
    if (level < 100) return fromPair(h[2], h[3], coin);
    if (level < 150) {
        // The middle pair while it has a locked hero, half the time; else the top pair. The
        // same rule decides whether the offer opens, so an open offer always has a hero.
        const int middle = fromPair(h[2], h[3], coin);
        const int top = fromPair(h[4], h[5], coin);
        if (middle < 0) return top;
        if (top < 0) return middle;
        return Random::global().chance(0.5f) ? middle : top;
    }
    return fromPair(h[4], h[5], coin);
}

void SummonOffer::awake() {
    const long long now = nowSeconds();
    // Done before the time is read back below, so a first run gets an absence of 0 and not the
    // whole wall clock.
    if (storedCloseTime() == 0) Prefs::setString(HeroRental::closeTimeKey, std::to_string(now));
    // With 1000 stored, 1600 now and 50 already counted, the count becomes 650. A clock that was
    // set back would give a negative absence, so that counts as 0.
    const long long away = std::max(0LL, now - storedCloseTime());
    const long long counted = static_cast<long long>(Prefs::getInt(HeroRental::countedKey, 0)) + away;
    // The sum is capped while it is still a long long, so it fits when narrowed to int.
    counted_ = static_cast<int>(std::min<long long>(counted, 1'000'000'000LL));
    Ref<SummonOffer> self = this;
    DefeatScreen::summonOffer() = [self] {
        if (SummonOffer* s = self.get()) s->ShowPanelSumonHeroes();
    };
    show(panel, false);
}

void SummonOffer::onDestroy() {
    // Both the clock and the hook's cleanup are skipped when the engine is already gone, as
    // nowSeconds needs it.
    if (!Engine::currentOrNull()) return;
    Prefs::setInt(HeroRental::countedKey, counted_);
    Prefs::setString(HeroRental::closeTimeKey, std::to_string(nowSeconds()));
    Prefs::save();
    DefeatScreen::summonOffer() = nullptr;
}

void SummonOffer::update() {
    // Game seconds: the counters rest while the game is paused.
    second_ += Time::deltaTime();
    // A long frame is caught up in full: 2.5 seconds add 2 to the count and carry 0.5 over.
    while (second_ >= 1) {
        second_ -= 1;
        if (counted_ < 1'000'000'000) ++counted_;
    }
    const int rented = HeroRental::rented();
    // Rental time runs only while the rented hero is the selected one; with another hero chosen
    // the code below is not reached and the rental rests.
    const bool playing = rented >= 0 && Prefs::getInt(CardSelection::changePlayerKey, 0) == rented;
    show(rentalBadge, playing && !(covered && covered()));
    if (!playing) return;
    rentalSecond_ += Time::deltaTime();
    if (rentalSecond_ < 1) return;
    // One rental tick at most per frame; what is left over stays in rentalSecond_ and is used up
    // in the following frames.
    rentalSecond_ -= 1;
    if (!HeroRental::tick()) {
        show(rentalBadge, false);
        return;
    }
    if (Text* t = rentalClock.get()) t->setText(HeroRental::clock(HeroRental::secondsLeft()));
}

void SummonOffer::ShowPanelSumonHeroes() {
    if (!HeroRental::offerDue(counted_)) return;
    const int hero = pick(PlayerLevel::get(), Random::global().range(0, 2));
    if (hero < 0) return; // every hero of the band is owned; the count goes on
    offered_ = hero;
    // The count restarts only once a hero has been found and the panel is sure to open.
    counted_ = 0;
    Prefs::setInt(HeroRental::countedKey, 0);
    const FigureCatalogue::CatalogueEntry* entry = FigureCatalogue::get(hero);
    if (Text* t = nameLabel.get()) t->setText(ScreenTexts::get().format("ShopSummonText", {entry ? entry->name : ""}));
    // One hero is only ever rented; the others may be bought here too, in their card's money.
    const bool forSale = hero != ArcherUpgrades::conditionArcher;
    show(unlockButton, forSale);
    if (forSale) {
        const CardValues& card = CardTable::get(hero);
        if (Text* t = priceLabel.get()) t->setText(std::to_string(static_cast<int>(card.priceCoin)));
        show(coinIcon, !card.unlockByRuby);
        show(rubyIcon, card.unlockByRuby);
    }
    show(panel, true);
}

void SummonOffer::SummonNow() {
    AdBridge* bridge = AdBridge::instance();
    if (!bridge || offered_ < 0) return;
    Ref<SummonOffer> self = this;
    // Copied for the callback, since offered_ may be -1 by the time the video ends. The rental
    // starts even if this object is gone by then; only closing the panel needs it.
    const int hero = offered_;
    // A refused or failed video leaves the offer open.
    bridge->ShowRewarded(placement, [self, hero] {
        HeroRental::start(hero);
        if (SummonOffer* s = self.get()) s->close();
    });
}

void SummonOffer::Unlock() {
    if (offered_ < 0) return;
    // Any other result leaves the panel open and the selected hero unchanged.
    if (ArcherUpgrades::unlock(offered_) != UnlockResult::Unlocked) return;
    ArcherUpgrades::select(offered_);
    close();
}

// Declining does not bring the old count back: it was zeroed when the panel opened, so the next
// offer counts from there.
void SummonOffer::BtnBackSummon() { close(); }

void SummonOffer::close() {
    show(panel, false);
    offered_ = -1;
}

} // namespace game
