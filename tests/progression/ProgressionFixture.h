#pragma once
#include <vector>

#include "menus/GameLanguage.h"
#include "platform/core/SystemLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/CardValues.h"
#include "progression/FigureCatalogue.h"
#include "progression/Wallet.h"
#include "support/TestSupport.h"

namespace game::test {

// A headless engine with a fresh in-memory store and English texts, wired as the game wires
// the catalogue to its language table.
class ProgressionTest : public FreshStoreTest {
protected:
    ProgressionTest() {
        SystemLanguage::setOverride(SystemLanguage::English);
        GameLanguage::reset();
        FigureCatalogue::setTextLookup(GameLanguage::getText);
        FigureCatalogue::rebuild();
        CardTable::reload();
    }
    ~ProgressionTest() override {
        Wallet::get().coinsChanged.remove(walletToken);
        SystemLanguage::setOverride(std::nullopt);
    }
    // Every amount the wallet reports, as a sound player would hear them.
    const std::vector<int>& listenToWallet() {
        walletToken =
            Wallet::get().coinsChanged.add([this](const CoinsChanged& c) { walletHeard.push_back(c.amount); });
        return walletHeard;
    }
    std::vector<int> walletHeard;
    Event<const CoinsChanged&>::Token walletToken = 0;
};

} // namespace game::test
