#pragma once

namespace game {
class GameObject;
class MatchController;
} // namespace game

namespace game::content {

// The prize of a cleared stage ("BlacklistPanelMenu"), built into the match's screens: the
// stage's beaten bosses, the five reward cards, the keep-or-double offer.
void buildStageRewardScreen(GameObject* screens, MatchController* psc);

} // namespace game::content
