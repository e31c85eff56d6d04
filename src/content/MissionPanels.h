#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace game {
class GameObject;
class MainMenuController;
class MenuLanguage;
struct ProgressRowView;
} // namespace game

namespace game::content {

// The menu's achievement list, daily missions and seasonal lantern panel, with their buttons'
// presses and badges. The trophy and star buttons are looked up on the button bar by name.
void buildMissionScreens(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);

void buildAchievementPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);
void buildMissionPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);
void buildSeasonalPanel(GameObject* menu, MainMenuController* mc);

namespace missionkit {
// A dimmed full-screen catch for presses over the menu, named `name`; the panel goes on it.
GameObject* shade(GameObject* menu, const std::string& name);
// A cream panel with its header tab and title; `title` is a screen text key when `textKey`.
GameObject* panel(GameObject* parent, const std::string& name, const std::string& title, Vec2 size, bool textKey);
// One list row: icon, description, bar with count, reward and the claim button's three faces.
// `claimName` names the gold face's button (the bot and the tests press it by name).
ProgressRowView row(GameObject* parent, const std::string& name, const std::string& claimName, Vec2 pos, Vec2 size,
                    const char* icon, bool withGo);
} // namespace missionkit

} // namespace game::content
