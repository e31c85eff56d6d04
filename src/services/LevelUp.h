#pragma once

namespace game {

// The one way the player's level goes up, for the menu and the boss chest alike: the stored
// level, its analytics event and the level-up counters move together.
class LevelUp {
public:
    // Levels up to 15, then every fifth below 103, get an event named after the level.
    static bool logsLevelEvent(int level);
    // Adds one to the stored level and returns it. Saving is the caller's: the chest saves the
    // level with its coins, so a killed process neither replays a paid level nor loses the pay.
    static int raise();
};

} // namespace game
