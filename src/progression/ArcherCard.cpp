/*
 * Turns an archer's stored upgrade level and its per-level tables into health, shot damage and the
 * next upgrade price. awake settles the base values first, then start marks the unlock and current
 * card and calls refreshStats, which copies the result into the card's fields. Both refreshStats
 * and statsFor go through storedLevel and computeStats, but statsFor reads CardTable directly, so
 * it needs no card object and ignores values set on one.
 */
#include "progression/ArcherCard.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/CardSelection.h"
#include "progression/CardValues.h"

namespace game {

void ArcherCard::awake() {
    property = FigureCatalogue::get(ID);
    if (!property) property = &FigureCatalogue::weapons()[0];
    Name = property->name;
    // When this is off, the numbers already on the component stay in force. The lookup uses ID
    // even if property fell back to the first weapon.
    if (valuesFromData) {
        const CardValues& v = CardTable::get(ID);
        priceCoin = v.priceCoin;
        unlockByRuby = v.unlockByRuby;
        baseHealth = v.baseHealth;
        baseDamage = v.baseDamage;
        HealthPerLevel = v.HealthPerLevel;
        CoinUpgradePerLevel = v.CoinUpgradePerLevel;
        LevelLimited = v.LevelLimited;
    }
}

void ArcherCard::start() {
    const auto unlocks = CardSelection::unlockedIds();
    Unlocked = std::find(unlocks.begin(), unlocks.end(), ID) != unlocks.end();
    // The card the player chose last becomes current; the archer panel adds its frames on top.
    if (CardSelection* data = CardSelection::instance(); data && Prefs::getInt(CardSelection::changePlayerKey, 0) == ID)
        data->currentCard = this;
    refreshStats();
}

// A missing entry reads as 0. An out-of-range one is clamped for the caller only; the stored
// number is not rewritten, so each read logs again.
int ArcherCard::storedLevel(int id) {
    const int32_t stored = Prefs::getInt(levelKey(id), 0);
    if (stored < 0 || stored > maxLevel) {
        Log::error("Stored upgrade level {} of archer {} is outside 0..{}; reading it as {}", stored, id,
                   maxLevel, stored < 0 ? 0 : maxLevel);
        return stored < 0 ? 0 : maxLevel;
    }
    return stored;
}

int ArcherCard::at(const std::vector<int>& v, int i, const char* what, int id) {
    if (i >= 0 && i < static_cast<int>(v.size())) return v[static_cast<size_t>(i)];
    Log::error("Card {} has no {} value for level {}; using 0", id, what, i);
    return 0;
}

ArcherCard::Stats ArcherCard::computeStats(int id, int level, float baseHealth, float baseDamage,
                                                     const std::vector<int>& HealthPerLevel,
                                                     const std::vector<int>& CoinUpgradePerLevel) {
    Stats st;
    st.level = level;
    // Returns early so the base damage stays unrounded: 12.5 remains 12.5 here, while higher
    // levels give whole numbers.
    if (level == 0) {
        st.health = baseHealth;
        st.shotDamage = baseDamage;
        st.coinUpgrade = at(CoinUpgradePerLevel, 0, "upgrade price", id);
        return st;
    }
    // Level 2 sums entries 0 and 1; the price of going on to level 3 is then entry 2. A table that
    // is too short adds 0 and logs.
    for (int k = 0; k < level; ++k)
        st.healthGained += at(HealthPerLevel, k, "health", id);
    st.health = baseHealth + static_cast<float>(st.healthGained);
    // In tenths: 1 + 0.3 x level is not exact in binary, and a product that should be x.5 would
    // land a hair off it and round to the wrong side. The base times a small integer is exact.
    st.shotDamage = static_cast<float>(mathf::roundHalfEven(static_cast<double>(baseDamage) * (10 + 3 * level) / 10.0));
    if (level < maxLevel) st.coinUpgrade = at(CoinUpgradePerLevel, level, "upgrade price", id);
    return st;
}

ArcherCard::Stats ArcherCard::statsFor(int id) {
    const CardValues& v = CardTable::get(id);
    Stats st = computeStats(id, storedLevel(id), v.baseHealth, v.baseDamage, v.HealthPerLevel,
                            v.CoinUpgradePerLevel);
    // computeStats looks up no price at the top level, so the last one paid is filled in here.
    if (st.level == maxLevel) st.coinUpgrade = at(v.CoinUpgradePerLevel, maxLevel - 1, "upgrade price", id);
    return st;
}

void ArcherCard::refreshStats() {
    const Stats st =
        computeStats(ID, storedLevel(ID), baseHealth, baseDamage, HealthPerLevel, CoinUpgradePerLevel);
    Level = st.level;
    healthGained = st.healthGained;
    Health = st.health;
    shotDamage = st.shotDamage;
    // At the top level the last price stays: there is no next upgrade to show.
    if (Level < maxLevel) {
        CoinUpgrade = st.coinUpgrade;
        if (upgradePriceLabel) upgradePriceLabel->text = std::to_string(CoinUpgrade);
    } else {
        for (auto* b : {unlockButton.get(), upgradeButton.get(), levelTooLowButton.get()})
            if (b) b->setActive(false);
    }
}

} // namespace game
