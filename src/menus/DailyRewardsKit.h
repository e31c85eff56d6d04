#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace game {

class GameObject;
class UiTween;

// Small shared steps of the daily reward panels.
namespace daily {

void show(const Ref<GameObject>& go, bool on);
// Restarts every position and scale tween on the object from its beginning.
void replayTweens(GameObject* go);
void clickSound();
// Coins through the menu's burst when a menu runs, else straight to the wallet.
void payCoins(int coins);
// "{n} Coins" or "x {n}" in the player's language.
std::string coinsText(int amount);
std::string countText(int amount);
// While a daily panel is up the menu's start button stays locked, so a match never starts
// underneath it.
void holdStart();

} // namespace daily
} // namespace game
