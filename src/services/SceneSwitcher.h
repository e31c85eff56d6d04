#pragma once
#include <string>

namespace game {

// The game's scene switcher: frees what nothing uses, then loads by name. Every load replaces
// the current scene; only the objects kept across loads survive.
class SceneSwitcher {
public:
    static inline const std::string leftHandScene = "PlayingScene";
    static inline const std::string rightHandScene = "PlayingSceneRight";
    static inline const std::string startScene = "StartScene";
    static inline const std::string duelScene = "TwoPlayer";

    static void freeMemory();
    // The playing scene of the hand stored at the moment of the call.
    static void playingScene();
    static void startMenu();
    static void twoPlayer();
    // Loads the active scene again by its build position; no clean-up.
    static void resetCurrentScene();
};

} // namespace game
