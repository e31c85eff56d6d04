/*
 * Reads and changes single integers in the preference store: coins, best score, item tallies,
 * match consumables and the control hand. Changes to amounts go through two helpers that differ in
 * floor and default: addClamped stops at 0 and starts from 0, while addItem has no floor and
 * starts from 1.
 */
#include "progression/GamePref.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

namespace {

// A balance of 10 with -25 added ends at 0, not -15.
void addClamped(const std::string& key, int number) {
    Prefs::setInt(key, std::max(0, saturatingAdd(Prefs::getInt(key, 0), number)));
    Prefs::save();
}

void addItem(const std::string& key, int add) {
    // The default of 1 must match the ItemPref getters: adding 2 to a key never stored gives 3.
    Prefs::setInt(key, saturatingAdd(Prefs::getInt(key, 1), add));
    Prefs::save();
}

} // namespace

int GamePref::getCoin() { return Prefs::getInt(coinKey, 0); }

void GamePref::addCoin(int number) {
    addClamped(coinKey, number);
    if (coinAdded.empty()) Log::info("Coin sound skipped: nothing listens to the wallet");
    // Raised after the save, so a listener calling getCoin sees the new balance.
    coinAdded.raise(number);
}

int GamePref::getScore() { return Prefs::getInt(scoreKey, 0); }

void GamePref::updateScore(int score) {
    // An equal score is not written again.
    if (score <= getScore()) return;
    Prefs::setInt(scoreKey, score);
    Prefs::save();
}

int GamePref::getShield() { return Prefs::getInt(shieldKey, 0); }
int GamePref::getHealth() { return Prefs::getInt(healthKey, 0); }
int GamePref::getRainbow() { return Prefs::getInt(RainbowKey, 0); }
int GamePref::getSA() { return Prefs::getInt(saKey, 0); }
void GamePref::addShield(int number) { addClamped(shieldKey, number); }
void GamePref::addHealth(int number) { addClamped(healthKey, number); }
void GamePref::addRainbow(int number) { addClamped(RainbowKey, number); }
void GamePref::addSA(int number) { addClamped(saKey, number); }

// Nothing stored reads as left-handed.
bool GamePref::isLeftHand() { return Prefs::getInt(handControlKey, 2) == 2; }

void GamePref::setLeftHand(bool leftHand) {
    Prefs::setInt(handControlKey, leftHand ? 2 : 1);
    Prefs::save();
}

int ItemPref::getHealthItem() { return Prefs::getInt(healthKey, 1); }
int ItemPref::getSuperArrowItem() { return Prefs::getInt(superArrowKey, 1); }
int ItemPref::getShieldItem() { return Prefs::getInt(shieldKey, 1); }
int ItemPref::getRainbowItem() { return Prefs::getInt(RainbowKey, 1); }
void ItemPref::addHealthItem(int add) { addItem(healthKey, add); }
void ItemPref::addSuperArrowItem(int add) { addItem(superArrowKey, add); }
void ItemPref::addShieldItem(int add) { addItem(shieldKey, add); }
void ItemPref::addRainbowItem(int add) { addItem(RainbowKey, add); }

} // namespace game
