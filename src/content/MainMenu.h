#pragma once

namespace game {
class Engine;
}

namespace game::content {

// The demo bot's part in the menu: once the menu is up it presses start, then the normal
// mode, through the same press and release a finger makes.
class MenuPlayer {
public:
    void afterFrame(Engine& engine, int frame);
    // Off for one-level runs: they play the archer and upgrade level they were given.
    bool shops = true;

private:
    bool pressed_ = false;
    float x_ = 0, y_ = 0;
    int next_ = 0;
};

// The main menu over the playing scene: counters, the start button, the mode panel, the
// settings and the quit question. Built into every playing scene after its arena.
void buildMainMenu();
// The loading overlay of the playing scene (kept across loads; a reload's copy goes).
void buildLoadingOverlay();

} // namespace game::content
