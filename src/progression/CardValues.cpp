#include "progression/CardValues.h"

#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"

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

// Bounds that keep every card playable: a damage of a billion would burst a billion particles.
constexpr double kMaxPrice = 10'000'000, kMaxHealth = 100'000, kMaxDamage = 1'000;

// An array with at least six whole numbers from 0 to `max`, or nothing.
std::optional<std::vector<int>> readLevels(const JsonField& card, const char* key, int id, long long max) {
    const JsonField f = card[key];
    if (!f.isArray() || f.size() < static_cast<size_t>(CardTable::levels)) {
        Log::error("Card {}: \"{}\" must list at least {} numbers", id, key, CardTable::levels);
        return std::nullopt;
    }
    std::vector<int> out;
    for (size_t i = 0; i < f.size(); ++i) {
        auto v = f[i].integerIf(0, max);
        if (!v) return std::nullopt;
        out.push_back(static_cast<int>(*v));
    }
    return out;
}

std::optional<float> readNumber(const JsonField& card, const char* key, double min, double max) {
    auto v = card[key].required().numberIf(min, max);
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

std::unique_ptr<Table> load() {
    auto t = std::make_unique<Table>();
    t->fallback = starter();
    auto doc = CheckedJson::load("data/cards");
    if (!doc || !doc->json().is_object() || !doc->json().contains("cards") || !doc->json()["cards"].is_array()) {
        Log::error("data/cards is unreadable or has no \"cards\" list; every card uses the starter's values");
        return t;
    }
    const JsonField cards = (*doc)["cards"];
    for (size_t i = 0; i < cards.size(); ++i) {
        const JsonField card = cards[i];
        auto idField = card["id"];
        if (!card.isObject() || !idField.present() || !idField.raw()->is_number_integer()) {
            Log::error("data/cards: an entry without a whole-number \"id\" was skipped");
            continue;
        }
        auto readId = idField.integerIf(0, 1'000'000);
        if (!readId) continue;
        const int id = static_cast<int>(*readId);
        auto price = readNumber(card, "priceCoin", 0, kMaxPrice);
        auto health = readNumber(card, "Maucoban", 1, kMaxHealth);
        auto damage = readNumber(card, "Damecoban", 0.1, kMaxDamage);
        auto hp = readLevels(card, "HealthPerLevel", id, 10'000);
        auto coins = readLevels(card, "CoinUpgradePerLevel", id, 100'000'000);
        auto gates = readLevels(card, "LevelLimited", id, 1'000'000);
        if (!price || !health || !damage || !hp || !coins || !gates) {
            Log::error("Card {} skipped; it gets the starter's values", id);
            continue;
        }
        CardValues v;
        v.priceCoin = *price;
        v.unlockByRuby = card["unlockByRuby"].flag(false);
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
