/*
 * Reads the lucky spin's ring, draws a slot by weight and pays its prize. load() hands the JSON to
 * parse(), which repairs single fields and falls back to builtIn() when no usable ring is left.
 * draw() picks a number up to totalWeight() and slotFor() turns it into a slot index, which a
 * caller can use to find the slot for pay(). Tickets are kept apart from the ring, in the
 * preference store.
 */
#include "progression/SpinWheel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// A whole number in [lo, hi], or the fallback with a log line.
int wholeField(const nlohmann::json& j, const char* name, int lo, int hi, int fallback, const char* where) {
    if (!j.contains(name)) {
        Log::error("{}: \"{}\" is missing; {} is used", where, name, fallback);
        return fallback;
    }
    const nlohmann::json& v = j[name];
    // get<double>() throws on a string, so is_number() has to be asked first. A whole float such
    // as 5.0 passes and is returned as 5.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() != std::floor(v.get<double>()) ||
        v.get<double>() < lo || v.get<double>() > hi) {
        Log::error("{}: \"{}\" = {} is not a whole number in {}..{}; {} is used", where, name, v.dump(), lo, hi, fallback);
        return fallback;
    }
    return v.get<int>();
}

// These weights add up to 100, so each one reads as a percentage.
SpinWheel builtIn() {
    SpinWheel w;
    w.slots = {{10, SpinSlot::Coins, 500},  {15, SpinSlot::Shield, 1},     {20, SpinSlot::Coins, 200},
               {5, SpinSlot::Ruby, 5},       {15, SpinSlot::Health, 1},     {10, SpinSlot::SuperArrow, 1},
               {20, SpinSlot::Coins, 100},   {5, SpinSlot::Rainbow, 1}};
    return w;
}

} // namespace

SpinWheel SpinWheel::parse(const nlohmann::json& j) {
    SpinWheel w;
    if (!j.is_object()) {
        Log::error("data/spin is not an object; the built-in ring is used");
        return builtIn();
    }
    // A missing price keeps the default without a log line; only one that is present but bad is
    // logged.
    if (j.contains("price")) w.price = wholeField(j, "price", 0, 1000000000, defaultPrice, "data/spin");
    // A missing list becomes a null value here, which the is_array() test then turns away.
    const nlohmann::json slots = j.value("slots", nlohmann::json());
    if (!slots.is_array() || slots.empty()) {
        Log::error("data/spin has no \"slots\" list; the built-in ring is used");
        w.slots = builtIn().slots;
        return w;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string where = "data/spin slot " + std::to_string(i);
        if (!slots[i].is_object()) {
            Log::error("{} is not an object; dropped", where);
            continue;
        }
        SpinSlot s;
        // A slot whose weight is missing or bad gets 0: it keeps its place on the ring, but no
        // draw lands on it.
        s.weight = wholeField(slots[i], "weight", 0, 1000000, 0, where.c_str());
        // The range follows SpinSlot::Type, whose numbers differ from GiftReward::Type: 1 is Ruby
        // here and Coins there.
        s.type = wholeField(slots[i], "type", 1, 6, SpinSlot::Coins, where.c_str());
        s.amount = wholeField(slots[i], "amount", 1, 1000000, 1, where.c_str());
        w.slots.push_back(s);
    }
    if (w.totalWeight() <= 0) {
        Log::error("data/spin: no slot has a weight; the built-in ring is used");
        w.slots = builtIn().slots;
    }
    return w;
}

SpinWheel SpinWheel::load() {
    if (auto j = Resources::loadJson("data/spin")) return parse(*j);
    Log::error("data/spin is missing; the built-in ring is used");
    return builtIn();
}

// Sums in 64 bits and caps at 2^30, so that the total + 1 in draw() still fits an int.
int SpinWheel::totalWeight() const {
    long long sum = 0;
    for (const SpinSlot& s : slots) sum += s.weight;
    return static_cast<int>(std::min<long long>(sum, 1LL << 30));
}

// Walks the running sum until it reaches a. With the built-in weights 10, 15, 20, a draw of 10
// gives slot 0, 11 to 25 give slot 1 and 26 gives slot 2. The weight test keeps an a of 0 from
// landing on a leading slot without weight.
int SpinWheel::slotFor(int a) const {
    int sum = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        sum += slots[i].weight;
        if (a <= sum && slots[i].weight > 0) return static_cast<int>(i);
    }
    for (size_t i = slots.size(); i-- > 0;)
        if (slots[i].weight > 0) return static_cast<int>(i); // a draw past the end: the last real slot
    return -1;
}

int SpinWheel::draw(Random& rng) const {
    const int total = totalWeight();
    if (total <= 0) return -1;
    // The upper end of range() is left out, so the + 1 is what lets the last value be drawn.
    return slotFor(rng.range(1, total + 1));
}

// Only swaps are made, so each index still appears exactly once; an n of 0 gives an empty list.
std::vector<int> SpinWheel::lightingOrder(int n, Random& rng) {
    std::vector<int> order;
    for (int i = 0; i < n; ++i) order.push_back(i);
    // Each place swaps with any place of the whole list, as the wheel always has.
    for (int p = n - 1; p >= 1; --p) std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(rng.range(0, n))]);
    return order;
}

// A negative stored count reads as 0.
int SpinWheel::tickets() { return std::max(0, Prefs::getInt(ticketKey, 0)); }

void SpinWheel::setTickets(int count) {
    Prefs::setInt(ticketKey, count);
    Prefs::save();
}

// Only coins can go through payCoins; rubies and items are added directly whether it is given or
// not.
void SpinWheel::pay(const SpinSlot& slot, void (*payCoins)(int)) {
    switch (slot.type) {
    case SpinSlot::Ruby: Wallet::get().addRubies(slot.amount); break;
    case SpinSlot::Coins:
        if (payCoins) payCoins(slot.amount);
        else Wallet::get().addCoins(slot.amount);
        break;
    case SpinSlot::Shield: Inventory::get().add(ItemKind::Shield, slot.amount); break;
    case SpinSlot::Health: Inventory::get().add(ItemKind::Health, slot.amount); break;
    case SpinSlot::SuperArrow: Inventory::get().add(ItemKind::SuperArrow, slot.amount); break;
    case SpinSlot::Rainbow: Inventory::get().add(ItemKind::Rainbow, slot.amount); break;
    default: Log::error("Spin prize type {} is unknown; nothing paid", slot.type);
    }
}

} // namespace game
