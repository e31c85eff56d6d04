#pragma once

namespace game::content {

// "StartScene": the plain start screen (best score, play, two players, rate, more games, shop).
void buildStartScene();

} // namespace game::content
