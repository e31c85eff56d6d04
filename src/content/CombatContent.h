#pragma once

namespace game {
class DragConsoleController;
class GameObject;
} // namespace game

namespace game::content {

// Arrow, figure and guide-dot templates by resource name.
void registerCombatTemplates();
// "Practice": the player's archer, a target board and a posed enemy on open ground.
void buildPractice();
// The aiming surface's drag line, pointers and console (tuned from data/combat), wired to the
// surface's press, drag and release.
DragConsoleController* addAimingConsole(GameObject* surface);

} // namespace game::content
