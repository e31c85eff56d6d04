/*
 * Loads the gift table, finds the milestone for an online time, stores that time and pays single
 * rewards. load hands the JSON to parse, and either one falls back to the built-in table, so
 * callers get a table with one tier of three rewards per milestone. The milestones rise strictly,
 * which milestoneFor relies on.
 */
#include "progression/OnlineGift.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// Tests the value as a double, so 60 and 60.0 both pass while 60.5 does not. Anything but a number
// is refused without an exception.
bool whole(const nlohmann::json& v, int lo, int hi) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi;
}

OnlineGift builtIn() {
    OnlineGift g;
    g.milestones = {60, 300, 600, 1200, 1800};
    g.tiers = {
        {{{GiftReward::Coins, 100}, {GiftReward::Health, 1}, {GiftReward::Shield, 1}}},
        {{{GiftReward::Coins, 200}, {GiftReward::SuperArrow, 1}, {GiftReward::Health, 1}}},
        {{{GiftReward::Coins, 300}, {GiftReward::Rainbow, 1}, {GiftReward::Ruby, 1}}},
        {{{GiftReward::Coins, 400}, {GiftReward::Shield, 2}, {GiftReward::SuperArrow, 1}}},
        {{{GiftReward::Coins, 500}, {GiftReward::Rainbow, 1}, {GiftReward::Ruby, 2}}},
    };
    return g;
}

} // namespace

OnlineGift OnlineGift::parse(const nlohmann::json& j) {
    // A missing field becomes a null value, which then fails the array test below.
    const nlohmann::json ms = j.is_object() ? j.value("milestones", nlohmann::json()) : nlohmann::json();
    const nlohmann::json ts = j.is_object() ? j.value("tiers", nlohmann::json()) : nlohmann::json();
    if (!ms.is_array() || ms.empty() || ms.size() > maxTiers || !ts.is_array() || ts.size() != ms.size()) {
        Log::error("data/gift needs 1 to 5 \"milestones\" and as many \"tiers\"; the built-in table is used");
        return builtIn();
    }
    OnlineGift g;
    int last = 0;
    for (const nlohmann::json& m : ms) {
        // The lower bound of last + 1 makes the seconds rise strictly from at least 1. A bad
        // milestone gives up the whole document, whereas a bad reward below is replaced alone.
        if (!whole(m, last + 1, 86400)) {
            Log::error("data/gift milestone {} is not a whole second after {}; the built-in table is used", m.dump(), last);
            return builtIn();
        }
        last = m.get<int>();
        g.milestones.push_back(last);
    }
    for (size_t t = 0; t < ts.size(); ++t) {
        std::array<GiftReward, 3> tier{};
        const bool three = ts[t].is_array() && ts[t].size() == 3;
        if (!three) Log::error("data/gift tier {} is not three rewards; 100 coins each are used", t);
        for (size_t r = 0; r < 3; ++r) {
            GiftReward& out = tier[r];
            // Set first, so type and amount fall back separately: a type of 9 with an amount of 50
            // becomes 50 coins.
            out = {GiftReward::Coins, 100};
            if (!three) continue;
            const nlohmann::json& in = ts[t][r];
            const nlohmann::json type = in.is_object() ? in.value("type", nlohmann::json()) : nlohmann::json();
            const nlohmann::json amount = in.is_object() ? in.value("amount", nlohmann::json()) : nlohmann::json();
            if (whole(type, 1, 6)) out.type = type.get<int>();
            else Log::error("data/gift tier {} reward {}: \"type\" {} is not 1..6; coins are used", t, r, type.dump());
            if (whole(amount, 1, 1000000)) out.amount = amount.get<int>();
            else Log::error("data/gift tier {} reward {}: \"amount\" {} is not 1..1000000; 100 is used", t, r, amount.dump());
        }
        g.tiers.push_back(tier);
    }
    return g;
}

OnlineGift OnlineGift::load() {
    if (auto j = Resources::loadJson("data/gift")) return parse(*j);
    Log::error("data/gift is missing; the built-in table is used");
    return builtIn();
}

// Gives the index of the first milestone not yet exceeded. With the built-in table, 60 gives 0, 61
// and 300 give 1, and 1801 gives 5, which is one past the last tier, so check the result before
// using it as an index.
int OnlineGift::milestoneFor(int time) const {
    int current = 0;
    for (size_t i = 0; i < milestones.size(); ++i) {
        if (milestones[i] < time) current = static_cast<int>(i) + 1;
        else if (milestones[i] == time) current = static_cast<int>(i);
    }
    return current;
}

// A negative stored time is read as 0 but left in the store until the next storeTime.
int OnlineGift::storedTime() {
    const int t = Prefs::getInt(timeKey, 0);
    if (t >= 0) return t;
    Log::error("Stored \"{}\" {} is negative; read as 0", timeKey, t);
    return 0;
}

void OnlineGift::storeTime(int seconds) {
    Prefs::setInt(timeKey, seconds);
    Prefs::save();
}

// payCoins, when given, takes the coins in place of the wallet; the other reward types ignore it.
void OnlineGift::pay(const GiftReward& r, void (*payCoins)(int)) {
    switch (r.type) {
    case GiftReward::Coins:
        if (payCoins) payCoins(r.amount);
        else Wallet::get().addCoins(r.amount);
        break;
    case GiftReward::Health: Inventory::get().add(ItemKind::Health, r.amount); break;
    case GiftReward::SuperArrow: Inventory::get().add(ItemKind::SuperArrow, r.amount); break;
    case GiftReward::Shield: Inventory::get().add(ItemKind::Shield, r.amount); break;
    case GiftReward::Rainbow: Inventory::get().add(ItemKind::Rainbow, r.amount); break;
    case GiftReward::Ruby: Wallet::get().addRubies(r.amount); break;
    default: Log::error("Gift reward type {} is unknown; nothing paid", r.type);
    }
}

} // namespace game
