/*
 * Ties two count-up labels to the wallet: enabling shows the present total at once and subscribes
 * to its change event, and disabling removes that subscription by its saved token.
 */
#include "services/WalletLabels.h"

#include "platform/core/Ref.h"
#include "progression/Wallet.h"

namespace game {

void CoinLabel::onEnable() {
    Wallet& wallet = Wallet::get();
    show(wallet.coins());
    // The handler holds a Ref rather than a bare pointer and does nothing when it yields null.
    token_ = wallet.coinsChanged.add([self = Ref<CoinLabel>(this)](const CoinsChanged& change) {
        if (CoinLabel* l = self.get()) l->countTo(change.total, l->countSeconds);
    });
}

void CoinLabel::onDisable() {
    Wallet::get().coinsChanged.remove(token_);
    CountUpLabel::onDisable();
}

void RubyLabel::onEnable() {
    Wallet& wallet = Wallet::get();
    show(wallet.rubies());
    token_ = wallet.rubiesChanged.add([self = Ref<RubyLabel>(this)](const RubiesChanged& change) {
        if (RubyLabel* l = self.get()) l->countTo(change.total, l->countSeconds);
    });
}

void RubyLabel::onDisable() {
    Wallet::get().rubiesChanged.remove(token_);
    CountUpLabel::onDisable();
}

} // namespace game
