#pragma once

namespace game {
class GameObject;
class MatchController;
class MatchHud;
} // namespace game

namespace game::content {

// The screens that end a match, built into the match HUD: the continue offer, defeat, victory,
// the boss chest and its notice. Wires them to the match controller.
void buildEndScreens(GameObject* hud, MatchHud* gc, MatchController* psc);
// The tap wobble, the chest's animations and the victory sparkle.
void registerEndScreenTemplates();

} // namespace game::content
