#pragma once
#include <string>

namespace game {

// The game mode chosen in the menu for the next match. Stored as a number: 0 normal, any
// other value challenge (old saves may hold other non-zero values; they read as challenge).
class MatchMode {
public:
    static inline const std::string key = "GameMode";
    static constexpr int normal = 0;
    static constexpr int challenge = 1;

    // The stored number, 0 when none.
    static int stored();
    // Writes and saves at once.
    static void set(int mode);
    static bool isChallenge() { return stored() != normal; }
};

} // namespace game
