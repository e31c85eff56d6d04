#pragma once
#include <string>

#include "platform/events/Event.h"
#include "progression/Saturating.h"

namespace game {

// The coin wallet, best score, picked-up item tallies and control hand. No cache: every call
// goes to the store, and every change saves.
class GamePref {
public:
    static inline const std::string scoreKey = "score";
    static inline const std::string coinKey = "Coin";
    static inline const std::string shieldKey = "shield";
    static inline const std::string healthKey = "health";
    static inline const std::string RainbowKey = "Rainbow"; // the freeze tally kept its old name
    static inline const std::string saKey = "superArrow";
    static inline const std::string handControlKey = "Hand";

    static int getCoin();
    // Never below 0; raises coinAdded even when spending.
    static void addCoin(int number);
    // Raised after every addCoin has saved, with the amount as passed (negative when spending).
    // The menu's sound player rings the coin sound on it.
    static inline Event<int> coinAdded;
    static int getScore();
    static void updateScore(int score); // keeps the best only
    static int getShield();
    static int getHealth();
    static int getRainbow();
    static int getSA();
    static void addShield(int number);
    static void addHealth(int number);
    static void addRainbow(int number);
    static void addSA(int number);
    static bool isLeftHand();
    static void setLeftHand(bool leftHand);
};

// The consumables carried into a match; a new player has one of each.
class ItemPref {
public:
    static inline const std::string healthKey = "healthItem";
    static inline const std::string superArrowKey = "superArrowItem";
    static inline const std::string shieldKey = "shieldItem";
    static inline const std::string RainbowKey = "RainbowItem";

    static int getHealthItem();
    static int getSuperArrowItem();
    static int getShieldItem();
    static int getRainbowItem();
    // Callers check the count before taking one away, so no floor is applied here.
    static void addHealthItem(int add);
    static void addSuperArrowItem(int add);
    static void addShieldItem(int add);
    static void addRainbowItem(int add);
};

} // namespace game
