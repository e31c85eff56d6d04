#pragma once

namespace game {

// The duel's tuning from resources/data/duel.json. A missing, mistyped or out-of-range field
// is logged once and keeps its default.
struct TwoPlayerRules {
    int winScore = 5;        // kills that win the duel
    float timeLimit = 150;   // seconds; 0 plays without a clock
    float health = 100;      // of every duel figure
    float damage = 40;       // of every arrow, before head shots
    float respawnShieldTime = 3;

    static TwoPlayerRules load();
};

} // namespace game
