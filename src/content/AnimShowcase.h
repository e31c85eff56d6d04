#pragma once

namespace game::content {

// "AnimShowcase": a stick figure cycling through its posed clips, tweened widgets, the chest's
// skeletal stand-in and the sounds that go with them, all on one screen.
void buildAnimShowcase();

} // namespace game::content
