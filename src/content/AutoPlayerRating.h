#pragma once

namespace game {
class Button;
}

namespace game::content {

// The rate-us panel that every fifth match played brings up: the demo bot answers "later", as a
// player in a hurry would. Null when the panel is not up.
Button* ratingLaterPress();

} // namespace game::content
