#pragma once

namespace game::content {

// Arrow, figure and guide-dot templates by resource name.
void registerCombatTemplates();
// "Practice": the player's archer, a target board and a posed enemy on open ground.
void buildPractice();

} // namespace game::content
