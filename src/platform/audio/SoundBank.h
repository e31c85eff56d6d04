#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// A sound made by code on first use. Names and descriptions are static strings.
struct SoundEntry {
    const char* name;
    const char* what;
    bool loop;  // loops seamlessly
    bool music; // mixed on the music bus
    std::vector<float> (*make)();
    // The recipe's length in samples, when known: a silent run then never makes the sound.
    // 0: made on first use to learn it.
    size_t sampleCount = 0;
};

// A second name for a sound of the bank: {alias, sound}.
using SoundAlias = std::pair<const char*, const char*>;

// The named sound recipes AudioClip::get makes clips from. The game adds its own at start-up;
// the engine brings none.
class SoundBank {
public:
    // A recipe whose name is already in the bank replaces the old one, and a clip made from the
    // old one is made again on its next use. Adding the same recipe twice changes nothing.
    static void add(std::span<const SoundEntry> entries);
    // An alias resolves one step only; aliasing an alias leaves the name unknown.
    static void addAliases(std::span<const SoundAlias> aliases);
    static std::vector<SoundEntry> sounds();
    static std::vector<SoundAlias> aliases();
    // The entry keeps its address for the process; replacing its name rewrites it in place.
    static const SoundEntry* find(std::string_view name);
    // The sound an alias stands for; the name itself when it is no alias.
    static std::string_view resolveAlias(std::string_view name);
    // Mono float samples at 44.1 kHz; nullopt for a name that is not in the bank.
    static std::optional<std::vector<float>> synthesize(std::string_view name);
};

} // namespace game
