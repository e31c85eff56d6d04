#pragma once

namespace game {
class GameObject;
class MainMenuController;
class MenuLanguage;
} // namespace game

namespace game::content {

// The menu's boss ladder panel ("PanelBossLadder") and its way in, the button bar's
// "BtnBlackList": five stage rows of four bosses with their heads and names.
void buildBossLadderPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts);

} // namespace game::content
