#pragma once
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// One change of a currency: the amount as asked (negative when spending) and the total after it.
struct CoinsChanged {
    int amount = 0;
    int total = 0;
};
struct RubiesChanged {
    int amount = 0;
    int total = 0;
};

// The player's coins and rubies. No cache: every read goes to the store and every change saves
// at once. The events belong to the running engine, so listeners of one engine (one test) never
// hear another's wallet.
class Wallet : public EngineSystem {
public:
    static inline const std::string coinKey = "Coin";
    static inline const std::string rubyKey = "Diamond";

    // The running engine's wallet.
    static Wallet& get();

    int coins() const;
    // Never below 0 and never past the 32-bit range; raises coinsChanged even when spending
    // (the menu's sound player rings the coin sound on it).
    void addCoins(int amount);
    // Raised after every addCoins has saved.
    Event<const CoinsChanged&> coinsChanged;

    int rubies() const;
    // Adds or, with a negative amount, spends; saturating. Callers check the price first, so no
    // floor is applied here.
    void addRubies(int amount);
    // Raised after every addRubies has saved.
    Event<const RubiesChanged&> rubiesChanged;
};

} // namespace game
