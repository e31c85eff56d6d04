#pragma once

namespace game::content {

// "Showcase": every visual component and widget at work on one screen, for eyeballing the
// look and for poking the widgets by hand or by script.
void buildShowcase();

} // namespace game::content
