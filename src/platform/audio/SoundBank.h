#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every sound the game can ask for by name. The synthesiser makes them; nothing is recorded.
struct SoundEntry {
    const char* name;
    const char* what;
    bool loop;  // loops seamlessly (background tracks, alarms)
    bool music; // mixed on the music bus
    std::vector<float> (*make)();
};

class SoundBank {
public:
    static std::span<const SoundEntry> sounds();
    static const SoundEntry* find(std::string_view name);
    // Older resource names the gameplay code loads ("shoot", "behit", ...) map onto the sounds
    // above; returns the name itself when it is no alias.
    static std::string_view resolveAlias(std::string_view name);
    static std::span<const std::pair<const char*, const char*>> aliases();
    // Mono float samples at 44.1 kHz, peak below 1; nullopt for a name that is not in the bank.
    static std::optional<std::vector<float>> synthesize(std::string_view name);
};

namespace synth {
// The background tracks live in their own file; they are longer recipes.
std::vector<float> musicMenu();
std::vector<float> musicBattle();
} // namespace synth

} // namespace game
