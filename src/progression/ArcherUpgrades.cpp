/*
 * Sells, upgrades and selects archers, and keeps the menu backgrounds, with all results held in
 * stored preferences instead of members. Buying and upgrading run every check before taking
 * payment and raise their event last, so a listener already reads the new state. Ownership is the
 * list CardSelection keeps, while prices and level gates come from CardTable. The backgrounds use
 * the same dash-joined list format, but parse it here against their own count.
 */
#include "progression/ArcherUpgrades.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/CardValues.h"
#include "progression/Counters.h"
#include "progression/FigureCatalogue.h"
#include "progression/HeroRental.h"
#include "progression/PlayerLevel.h"
#include "progression/ShopPrices.h"
#include "progression/Wallet.h"

namespace game {

ArcherUpgrades& ArcherUpgrades::get() { return Engine::current().system<ArcherUpgrades>(); }

bool ArcherUpgrades::owned(int id) {
    const auto ids = CardSelection::unlockedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

UnlockResult ArcherUpgrades::unlock(int id) {
    // The range check has to come before the card lookup: CardTable::get answers an ID it does not
    // know with the starter's values, whose price is 0.
    if (id < 0 || id >= cardCount || id == conditionArcher) return UnlockResult::NotForSale;
    if (owned(id)) return UnlockResult::AlreadyOwned;
    const CardValues& card = CardTable::get(id);
    // Prices are whole amounts; a fractional one in the data is rounded up, never given away.
    const int price = static_cast<int>(std::ceil(card.priceCoin));
    Wallet& w = Wallet::get();
    // The video archer takes nothing from the wallet. Its condition reads the achievement counter,
    // which the daily mission reset leaves to grow, so videos from earlier days count.
    if (id == videoArcher) {
        if (Counters::get(Counter::AchievementVideosWatched) < ShopPrices::get().videosToUnlock)
            return UnlockResult::NeedsVideos;
    } else if (card.unlockByRuby) {
        if (w.rubies() < price) return UnlockResult::ShortRubies;
        w.addRubies(-price);
    } else {
        if (w.coins() < price) return UnlockResult::ShortCoins;
        w.addCoins(-price);
    }
    CardSelection::addUnlocked(id);
    // Runs after the ID has joined the unlock list, so select still accepts the archer once the
    // rental is over.
    if (HeroRental::isRented(id)) HeroRental::end(false);
    get().unlocked.raise(id);
    return UnlockResult::Unlocked;
}

UpgradeResult ArcherUpgrades::canUpgrade(int id) {
    if (id < 0 || id >= cardCount || !owned(id)) return UpgradeResult::NotOwned;
    const int level = ArcherCard::storedLevel(id);
    if (level >= ArcherCard::maxLevel) return UpgradeResult::AtTop;
    const CardValues& card = CardTable::get(id);
    // Below the top level the index is 0 to 5, and entry k belongs to the step from k to k + 1.
    // With the starter's lists, an archer at level 2 needs player level 6 and 400 coins.
    const size_t at = static_cast<size_t>(level);
    const int gate = at < card.LevelLimited.size() ? card.LevelLimited[at] : 0;
    // Checked before the coins, so a player short of both is told about the level.
    if (PlayerLevel::get() < static_cast<float>(gate)) return UpgradeResult::LevelTooLow;
    const int price = at < card.CoinUpgradePerLevel.size() ? card.CoinUpgradePerLevel[at] : 0;
    if (Wallet::get().coins() < price) return UpgradeResult::ShortCoins;
    return UpgradeResult::Upgraded;
}

UpgradeResult ArcherUpgrades::upgrade(int id) {
    const UpgradeResult r = canUpgrade(id);
    if (r != UpgradeResult::Upgraded) return r;
    const int level = ArcherCard::storedLevel(id);
    const CardValues& card = CardTable::get(id);
    // Needs no bounds check: canUpgrade has ruled out level 6, and CardTable accepts only lists of
    // at least six entries.
    const int price = card.CoinUpgradePerLevel[static_cast<size_t>(level)];
    Prefs::setInt(ArcherCard::levelKey(id), level + 1);
    Counters::raise(Counter::AchievementArcherUpgrades);
    Counters::raise(Counter::DailyArcherUpgrades);
    Wallet::get().addCoins(-price); // saves the level and the counts with the coins
    get().upgraded.raise(id);
    return UpgradeResult::Upgraded;
}

bool ArcherUpgrades::select(int id) {
    const FigureCatalogue::CatalogueEntry* entry = FigureCatalogue::get(id);
    // A rented archer passes without being on the unlock list; an ID with no catalogue entry fails
    // before the entry is used.
    if (!entry || (!owned(id) && !HeroRental::isRented(id))) return false;
    entry->setActive();
    Prefs::setInt(CardSelection::changePlayerKey, id);
    Prefs::save();
    return true;
}

int ArcherUpgrades::tier(float value) {
    if (value <= 20) return 1;
    if (value <= 60) return 2;
    return 3;
}

std::vector<int> Backgrounds::unlockedIds() {
    const std::string stored = Prefs::getString(unlockKey, "0");
    const int count = ShopPrices::get().backgroundCount;
    std::vector<int> out;
    std::string_view rest(stored);
    while (!rest.empty()) {
        const size_t dash = rest.find('-');
        std::string_view piece = rest.substr(0, dash);
        int id = -1;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The whole piece must be a number: from_chars would read 3 from "3x", but stops short of
        // the end, so the piece is refused.
        if (ec == std::errc() && end == piece.data() + piece.size() && id >= 0 && id < count)
            out.push_back(id);
        else
            Log::error("Background list \"{}\": \"{}\" is not a background ID; ignored", stored, piece);
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    if (std::find(out.begin(), out.end(), 0) == out.end()) out.insert(out.begin(), 0); // the sky is always there
    return out;
}

bool Backgrounds::unlocked(int id) {
    const auto ids = unlockedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Backgrounds::unlock(int id) {
    if (id < 0 || id >= ShopPrices::get().backgroundCount) {
        Log::error("Refusing to unlock background {}: not a background ID", id);
        return;
    }
    auto ids = unlockedIds();
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    // The list is rebuilt from the parsed IDs, so pieces that were ignored on reading disappear
    // from the store here.
    Prefs::setString(unlockKey, CardSelection::joinIds(ids));
    Prefs::save();
}

int Backgrounds::chosen() {
    const int id = Prefs::getInt(chosenKey, 0);
    // Falling back to 0 fits unlockedIds, which includes background 0 whatever is stored.
    return id >= 0 && id < ShopPrices::get().backgroundCount ? id : 0;
}

void Backgrounds::equip(int id) {
    if (id < 0 || id >= ShopPrices::get().backgroundCount) {
        Log::error("Refusing to equip background {}: not a background ID", id);
        return;
    }
    Prefs::setInt(chosenKey, id);
    Prefs::save();
}

} // namespace game
