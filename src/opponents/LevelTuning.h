#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// Per-level tuning of a match, from resources/data/levels.json: the formation weights by level
// band, the progress targets that bring the boss, the living-enemy caps and the wave timings.
// A file that is missing, malformed or short gets one error line and the built-in table.
struct LevelTuning {
    struct Band {
        int toLevel = 0; // last level of the band; 0 for the open last band
        int origin = 1;  // weights grow by slope per level from here
        std::array<double, 15> base{}, slope{};
    };
    struct Cap {
        int toLevel = 0;
        int maxAlive = 0;
    };
    struct Timing {
        float normal = 0, challenge = 0;
        float pick(bool challengeMode) const { return challengeMode ? challenge : normal; }
    };

    std::vector<Band> bands;
    std::vector<float> progressTargets;
    std::vector<Cap> caps; // past the last one there is no cap
    Timing waveDelay{4, 2};
    Timing groupDelay{2, 0.5f};

    // The table in use (read on first use).
    static const LevelTuning& get();
    static LevelTuning builtIn();
    // Reads a table; nullopt (with the reason in `error`) when anything in it is unusable.
    static std::optional<LevelTuning> parse(const nlohmann::json& j, std::string& error);
    // Drops the loaded table so the next get reads the file again.
    static void reload();

    // The 15 formation weights of a level, each rounded half to even.
    std::array<int, 15> weights(int level) const;
    // Whether another regular enemy may come while `living` are alive.
    bool capAllows(int level, int living) const;
};

} // namespace game
