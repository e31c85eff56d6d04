#pragma once

namespace game::content {

// The main menu over the playing scene: counters, the start button, the mode panel, the
// settings and the quit question. Built into every playing scene after its arena.
void buildMainMenu();
// The loading overlay of the playing scene (kept across loads; a reload's copy goes).
void buildLoadingOverlay();

} // namespace game::content
