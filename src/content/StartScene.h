#pragma once

namespace game::content {

// "StartScene": the plain start screen (best score, play, two players, rate, more games, shop).
void buildStartScene();
// "TwoPlayer": the duel's frame, until the duel itself is built.
void buildTwoPlayerFrame();

} // namespace game::content
