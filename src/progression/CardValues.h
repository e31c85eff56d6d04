#pragma once
#include <optional>
#include <vector>

namespace game {

// The tuning of one archer card: unlock price, base stats and what each upgrade adds/costs.
struct CardValues {
    float priceCoin = 0;
    bool unlockByRuby = false;
    float baseHealth = 10;
    float baseDamage = 1.5f;
    std::vector<int> HealthPerLevel;      // added going from level k to k + 1
    std::vector<int> CoinUpgradePerLevel; // price of the upgrade from level k
    std::vector<int> LevelLimited;        // player level needed for the upgrade from level k
};

// The cards read from resources/data/cards.json.
class CardTable {
public:
    static constexpr int levels = 6; // upgrades 0->1 .. 5->6
    // Values for an archer ID; the starter's values (logged) when the file has none for it.
    static const CardValues& get(int id);
    static bool has(int id);
    // Drops the loaded table so the next get reads the file again.
    static void reload();
};

} // namespace game
