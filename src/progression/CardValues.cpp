#include "progression/CardValues.h"

#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

// How the cards are tuned (resources/data/cards.json):
// - Base stats rise with the unlock price, but slower than it: the 10,000-coin archer has about
//   2.2x the health and 2.3x the damage of the free starter, so each step up the price ladder
//   buys a visible but not game-breaking edge (enemies scale with the player level anyway).
// - Damage grows by +30 % of base per level (fixed by the card formula) and is then rounded,
//   which is why base damage sits between 1.5 and 3.5: small enough that the rounding still
//   lets every second level show a step.
// - Health per level follows 20, 20, 30, 30, 40, 40 % of base, so a fully upgraded card has
//   2.8x its base health; the late levels are the big ones, matching their price.
// - Upgrade prices are 15, 25, 40, 60, 85, 120 % of the archer's unlock value (coins, or
//   coins at 300 per ruby for ruby cards): maxing a card costs about 3.45x its price, so
//   upgrading the archer you have stays the cheaper way to gain power until mid game, and
//   a new archer is the better buy later on.
// - Player-level gates 1, 3, 6, 10, 15, 21 keep the top upgrades for players who reached the
//   levels where enemies need them.
namespace {

struct Table {
    std::map<int, CardValues> cards;
    CardValues fallback; // the starter's curve, also used when the file is missing
};

CardValues starter() {
    CardValues v;
    v.priceCoin = 0;
    v.baseHealth = 10;
    v.baseDamage = 1.5f;
    v.HealthPerLevel = {2, 2, 3, 3, 4, 4};
    v.CoinUpgradePerLevel = {150, 250, 400, 600, 850, 1200};
    v.LevelLimited = {1, 3, 6, 10, 15, 21};
    return v;
}

// An array with at least six non-negative whole numbers, or nothing.
std::optional<std::vector<int>> readLevels(const nlohmann::json& card, const char* key, int id) {
    auto it = card.find(key);
    if (it == card.end() || !it->is_array() || it->size() < static_cast<size_t>(CardTable::levels)) {
        Log::error("Card {}: \"{}\" must list at least {} numbers", id, key, CardTable::levels);
        return std::nullopt;
    }
    std::vector<int> out;
    for (const auto& v : *it) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) {
            Log::error("Card {}: \"{}\" holds a value that is not a whole number from 0 up", id, key);
            return std::nullopt;
        }
        out.push_back(v.get<int>());
    }
    return out;
}

std::optional<float> readNumber(const nlohmann::json& card, const char* key, int id, float min) {
    auto it = card.find(key);
    if (it == card.end() || !it->is_number() || !(it->get<double>() >= min) || it->get<double>() > 1e9) {
        Log::error("Card {}: \"{}\" is missing or not a number of at least {}", id, key, min);
        return std::nullopt;
    }
    return it->get<float>();
}

std::unique_ptr<Table> load() {
    auto t = std::make_unique<Table>();
    t->fallback = starter();
    auto doc = Resources::loadJson("data/cards");
    if (!doc || !doc->is_object() || !doc->contains("cards") || !(*doc)["cards"].is_array()) {
        Log::error("data/cards is missing or has no \"cards\" list; every card uses the starter's values");
        return t;
    }
    for (const auto& card : (*doc)["cards"]) {
        if (!card.is_object() || !card.contains("id") || !card["id"].is_number_integer()) {
            Log::error("data/cards: an entry without a whole-number \"id\" was skipped");
            continue;
        }
        const int id = card["id"].get<int>();
        auto price = readNumber(card, "priceCoin", id, 0);
        auto health = readNumber(card, "Maucoban", id, 1);
        auto damage = readNumber(card, "Damecoban", id, 0.1f);
        auto hp = readLevels(card, "HealthPerLevel", id);
        auto coins = readLevels(card, "CoinUpgradePerLevel", id);
        auto gates = readLevels(card, "LevelLimited", id);
        if (!price || !health || !damage || !hp || !coins || !gates) {
            Log::error("Card {} skipped; it gets the starter's values", id);
            continue;
        }
        CardValues v;
        v.priceCoin = *price;
        auto ruby = card.find("unlockByRuby");
        v.unlockByRuby = ruby != card.end() && ruby->is_boolean() && ruby->get<bool>();
        v.baseHealth = *health;
        v.baseDamage = *damage;
        v.HealthPerLevel = *hp;
        v.CoinUpgradePerLevel = *coins;
        v.LevelLimited = *gates;
        t->cards[id] = std::move(v);
    }
    return t;
}

// Read once per engine, on first use; a new engine (a new test) reads the file again.
struct LoadedCards : EngineSystem {
    std::unique_ptr<Table> table;
};

std::unique_ptr<Table>& loaded() { return Engine::current().system<LoadedCards>().table; }

std::unique_ptr<Table>& table() {
    auto& t = loaded();
    if (!t) t = load();
    return t;
}

} // namespace

const CardValues& CardTable::get(int id) {
    auto& t = *table();
    auto it = t.cards.find(id);
    if (it != t.cards.end()) return it->second;
    Log::error("No card values for archer {}; using the starter's", id);
    return t.fallback;
}

bool CardTable::has(int id) { return table()->cards.contains(id); }

void CardTable::reload() {
    if (Engine* e = Engine::currentOrNull())
        if (LoadedCards* cards = e->findSystem<LoadedCards>()) cards->table.reset();
}

} // namespace game
