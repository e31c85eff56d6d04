#pragma once

namespace game::content {

// "PlayingScene" and "PlayingSceneRight": a match against the computer, with the aiming surface
// for a left-handed or a right-handed player.
void buildPlayingScene();
void buildPlayingSceneRight();
// The match's own templates (pickup box, boss chest, coin drop, coin burst, plus-amount text).
void registerMatchTemplates();

} // namespace game::content
