/*
 * Loads the shop's price table from JSON and sells single items against it. ShopPrices::get()
 * builds the table on first use and keeps it in a system of the running engine, so it needs a
 * current engine. load() starts from the struct's defaults and overwrites only the fields that
 * pass readInt(), so one bad field leaves the others in force. buyItem() reads its price from that
 * table and moves coins and stock through the wallet and the inventory.
 */
#include "progression/ShopPrices.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// A whole number in [min, max] under key, or the default with one log line.
void readInt(const nlohmann::json& doc, const char* key, int& out, int min, int max) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        Log::error("data/shop: \"{}\" is missing; using {}", key, out);
        return;
    }
    // The type test comes first because get<double>() throws on a string. Reading as double lets
    // 50.0 pass and stops 50.5, and the range test keeps the cast below within int.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() != std::floor(it->get<double>()) ||
        it->get<double>() < min || it->get<double>() > max) {
        Log::error("data/shop: \"{}\" is not a whole number from {} to {}; using {}", key, min, max, out);
        return;
    }
    out = static_cast<int>(it->get<double>());
}

constexpr int kMaxPrice = 100'000'000;

std::unique_ptr<ShopPrices> load() {
    auto p = std::make_unique<ShopPrices>();
    auto doc = Resources::loadJson("data/shop");
    if (!doc || !doc->is_object()) {
        Log::error("data/shop is missing or not an object; the shop uses its built-in prices");
        return p;
    }
    if (auto items = doc->find("items"); items != doc->end() && items->is_object()) {
        for (ItemKind k : Inventory::kinds)
            readInt(*items, ShopPrices::itemName(k), p->items[static_cast<size_t>(k)], 0, kMaxPrice);
    } else {
        Log::error("data/shop: \"items\" is missing; the item prices stay built in");
    }
    // The list must hold exactly as many offers as the array; with 3 or 5 the whole list is passed
    // over, not just the odd one.
    if (auto offers = doc->find("coinOffers"); offers != doc->end() && offers->is_array() && offers->size() == 4) {
        for (size_t i = 0; i < 4; ++i) {
            const auto& o = (*offers)[i];
            if (!o.is_object()) {
                Log::error("data/shop: coin offer {} is not an object; it keeps its built-in values", i + 1);
                continue;
            }
            readInt(o, "rubies", p->coinOffers[i].rubies, 0, kMaxPrice);
            readInt(o, "coins", p->coinOffers[i].coins, 0, kMaxPrice);
        }
    } else {
        Log::error("data/shop: \"coinOffers\" must list 4 offers; the coin offers stay built in");
    }
    readInt(*doc, "videosToUnlock", p->videosToUnlock, 1, 1000);
    readInt(*doc, "rentalSeconds", p->rentalSeconds, 1, 86400);
    readInt(*doc, "summonPaceSeconds", p->summonPaceSeconds, 0, 86400);
    readInt(*doc, "summonFromLevel", p->summonFromLevel, 1, 100000);
    readInt(*doc, "backgroundCount", p->backgroundCount, 1, 16);
    return p;
}

struct LoadedShopPrices : EngineSystem {
    std::unique_ptr<ShopPrices> table;
};

} // namespace

// The reference points into the engine's table and is valid only until reload() drops it, so fetch
// it again rather than keep it.
const ShopPrices& ShopPrices::get() {
    auto& t = Engine::current().system<LoadedShopPrices>().table;
    if (!t) t = load();
    return *t;
}

const char* ShopPrices::itemName(ItemKind kind) {
    switch (kind) {
    case ItemKind::Shield: return "shield";
    case ItemKind::Health: return "health";
    case ItemKind::SuperArrow: return "superArrow";
    case ItemKind::Rainbow: return "Rainbow";
    }
    return "shield";
}

// Does nothing without a running engine, where get() would have no table to offer either.
void ShopPrices::reload() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* s = e->findSystem<LoadedShopPrices>()) s->table.reset();
}

bool buyItem(ItemKind kind) {
    const int price = ShopPrices::itemPrice(kind);
    Wallet& w = Wallet::get();
    if (w.coins() < price) return false;
    // Into the items the match's panel spends, so a bought shield is there in the next match.
    Inventory::get().add(kind, 1);
    w.addCoins(-price);
    return true;
}

} // namespace game
