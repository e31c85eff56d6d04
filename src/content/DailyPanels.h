#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace game {
class GameObject;
class MainMenuController;
class MenuLanguage;
class Text;
} // namespace game

// The menu's daily reward screens: the daily bonus with its treasure-skip popup, the lucky
// spin and the online gift box with its panel.
namespace game::content {

void buildDailyBonusPanel(GameObject* menu, MainMenuController* mc);
void buildSpinPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);
void buildGiftPanel(GameObject* menu, MainMenuController* mc);
// The menu buttons' presses: the spin panel, and the daily strip as it stands.
void openSpinPanel();
void openDailyStrip();

namespace dailykit {
// A dimmed full-screen catch for presses with a titled panel on it; the shade is `*root`. An
// empty key leaves the title to whoever fills `*title`.
GameObject* modal(GameObject* parent, const std::string& name, const std::string& titleKey, Vec2 size,
                  GameObject** root, Text** title = nullptr);
// A label showing a screen text that follows the menu language.
Text* textLabel(GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                int fontSize, bool ink = false);
// The prize pictures by index: coins, shield, health, super arrow, rainbow, ruby, archer.
extern const char* const prizeSprites[7];
} // namespace dailykit

} // namespace game::content
