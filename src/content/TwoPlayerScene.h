#pragma once

namespace game::content {

// "TwoPlayer": the duel of two players on one screen.
void buildTwoPlayer();

} // namespace game::content
