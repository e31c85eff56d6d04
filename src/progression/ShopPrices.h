#pragma once
#include <array>
#include <string>

#include "progression/Inventory.h"

namespace game {

// One coin offer of the shop: what it costs in rubies (0: a rewarded video) and what it pays.
struct CoinOffer {
    std::string name;
    int rubies = 0;
    int coins = 0;
};

// The one price table of the shop and the match's item panel, read from data/shop.json. A
// missing or bad field is logged and keeps its default.
struct ShopPrices {
    std::array<int, 4> items = {50, 50, 50, 100}; // by ItemKind
    std::array<CoinOffer, 4> coinOffers = {CoinOffer{"Item 1", 0, 300}, CoinOffer{"Item 2", 1, 300},
                                           CoinOffer{"Item 3", 10, 3500}, CoinOffer{"Item 4", 100, 40000}};
    int videosToUnlock = 5;    // rewarded videos that unlock the video archer
    int rentalSeconds = 300;   // one hero rental
    int summonPaceSeconds = 300;
    int summonFromLevel = 11;
    int backgroundCount = 3;

    // The running engine's table, read on first use.
    static const ShopPrices& get();
    static int itemPrice(ItemKind kind) { return get().items[static_cast<size_t>(kind)]; }
    // The slot and tally name of an item: "shield", "health", "superArrow", "Rainbow".
    static const char* itemName(ItemKind kind);
    // Drops the loaded table so the next get reads the file again.
    static void reload();
};

// Buying one item for coins: false (nothing changes) when the coins are short.
bool buyItem(ItemKind kind);

} // namespace game
