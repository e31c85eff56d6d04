#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Text.h"
#include "progression/FigureCatalogue.h"

namespace game {

class GameObject;

// One archer's card: unlock price, base health and damage and their growth per upgrade level.
// The match takes the current card's Health and shotDamage for the player's archer.
class ArcherCard : public Component {
    GAME_COMPONENT(ArcherCard)
public:
    static constexpr const char* levelKeyPrefix = "Levelnhanvat";
    static constexpr int maxLevel = 6;

    ArcherCard() = default;
    explicit ArcherCard(int id) : ID(id) {}

    int ID = 0;
    Ref<GameObject> UnlockedFrame, LockedFrame, SelectedFrame;
    bool Unlocked = false;
    const FigureCatalogue::CatalogueEntry* property = nullptr;
    std::string Name;
    float priceCoin = 0;
    bool unlockByRuby = false;
    float baseHealth = 0;
    float baseDamage = 0;
    int Level = 0;
    float Health = 0, shotDamage = 0;
    std::vector<int> HealthPerLevel;
    std::vector<int> CoinUpgradePerLevel;
    int CoinUpgrade = 0;
    std::vector<int> LevelLimited;
    int healthGained = 0;
    // Cards built by code take their tuning from data/cards; a hand-tuned card clears this.
    bool valuesFromData = true;
    // The archer panel's buttons and price label this card drives (optional).
    Ref<GameObject> unlockButton, upgradeButton, levelTooLowButton;
    Ref<Text> upgradePriceLabel;

    void awake() override;
    void start() override;
    // Recomputes Level, Health, shotDamage, healthGained and CoinUpgrade from the stored level.
    void refreshStats();

    struct Stats {
        int level = 0;
        float health = 0, shotDamage = 0;
        int healthGained = 0;
        int coinUpgrade = 0; // next upgrade's price; at the top level, the last one's
    };
    // The card formula: health = base + the health of the levels reached, damage = base x
    // (1 + 0.3 x level) rounded half to even from level 1 on.
    static Stats computeStats(int id, int level, float baseHealth, float baseDamage,
                              const std::vector<int>& HealthPerLevel,
                              const std::vector<int>& CoinUpgradePerLevel);
    // An archer's stats from data/cards and its stored level, for code that has no card object
    // (a match started straight from a reload, the demo bot).
    static Stats statsFor(int id);

    static std::string levelKey(int id) { return levelKeyPrefix + std::to_string(id); }
    // The stored upgrade level of an archer, read as 0..6; anything else is logged and clamped
    // for this read only (the stored value is left alone).
    static int storedLevel(int id);

private:
    static int at(const std::vector<int>& v, int i, const char* what, int id);
};

} // namespace game
