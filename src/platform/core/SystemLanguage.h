#pragma once
#include <optional>
#include <string_view>

namespace game {

// The device's language as a number of the engine's fixed list (English 10, French 14,
// German 15, Russian 30, Vietnamese 39, Unknown 42...). On the desktop it comes from the POSIX
// locale variables; tests pin it with setOverride.
class SystemLanguage {
public:
    static constexpr int English = 10;
    static constexpr int Unknown = 42;
    static constexpr int Count = 43;
    static int current();
    // The enumeration name of a language number ("English"); empty outside 0..42.
    static std::string_view name(int language);
    // Maps a locale string such as "fr_CA.UTF-8" or "zh_TW" to a number; Unknown if unmapped.
    static int fromLocale(std::string_view locale);
    // Pins the language until cleared or until the running engine goes.
    static void setOverride(std::optional<int> language);
};

} // namespace game
