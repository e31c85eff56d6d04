#include "progression/Wallet.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Saturating.h"

namespace game {

Wallet& Wallet::get() { return Engine::current().system<Wallet>(); }

int Wallet::coins() const { return Prefs::getInt(coinKey, 0); }

void Wallet::addCoins(int amount) {
    const int total = std::max(0, saturatingAdd(coins(), amount));
    Prefs::setInt(coinKey, total);
    Prefs::save();
    if (coinsChanged.empty()) Log::info("Coin sound skipped: nothing listens to the wallet");
    coinsChanged.raise({amount, total});
}

int Wallet::rubies() const { return Prefs::getInt(rubyKey, 0); }

void Wallet::addRubies(int amount) {
    const int total = saturatingAdd(rubies(), amount);
    Prefs::setInt(rubyKey, total);
    // Rubies are the scarce currency; a crash right after a reward must not take it back, and a
    // save costs a few microseconds.
    Prefs::save();
    rubiesChanged.raise({amount, total});
}

} // namespace game
