#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace game {
class Button;
class GameObject;
class MainMenuController;
class MenuLanguage;
class Text;
} // namespace game

namespace game::content {

// The archer panel (cards, stats, upgrades, unlocks and the backgrounds) under the menu; it
// returns the Heroes button's press.
void buildHeroPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);
// The shop panel (archers, coins, items) under the menu.
void buildShopPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);
// Opens a menu panel by name from the button bar: the shop on its coin tab, or the archers.
void openMenuPanel(MainMenuController& m, const std::string& name);
// The summon offer over the end screens and the rental badge of the match.
void buildSummonOffer();

namespace shopkit {
// A button with a caption that follows the menu language.
Button* textButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                   const char* textKey, int fontSize = 26);
// The round red close button at a panel's top right corner.
Button* closeButton(GameObject* panel, Vec2 size);
} // namespace shopkit

} // namespace game::content
