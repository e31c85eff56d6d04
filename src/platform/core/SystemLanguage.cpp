/*
 * Picks a language number from an override or, failing that, from the environment's locale, which
 * fromLocale reduces to a language code and looks up. The name and code tables share one index,
 * the language number itself, so their order is part of the interface and an entry can't move in
 * one alone.
 */
#include "platform/core/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/core/EngineStatics.h"

namespace game {

namespace {

// clang-format off
constexpr std::array<std::string_view, SystemLanguage::Count> names = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",           // 0-7
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German",                  // 8-15
    "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean",          // 16-23
    "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", // 24-31
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",           // 32-39
    "ChineseSimplified", "ChineseTraditional", "Unknown"};                                               // 40-42

// ISO 639-1 codes in the order of the list above ("" where none applies).
constexpr std::array<std::string_view, SystemLanguage::Count> codes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs",
    "da", "nl", "en", "et", "fo", "fi", "fr", "de",
    "el", "he", "hu", "is", "id", "it", "ja", "ko",
    "lv", "lt", "nb", "pl", "pt", "ro", "ru", "sh",
    "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",
    "", "", ""};
// clang-format on

std::optional<int>& overridden() {
    static std::optional<int> v;
    return v;
}

// Exists for its initialiser, which registers the reset at start-up; the value itself is not read.
[[maybe_unused]] const bool overrideReset = resetWithEngine([] { overridden().reset(); });

} // namespace

std::string_view SystemLanguage::name(int language) {
    return language >= 0 && language < Count ? names[static_cast<size_t>(language)] : std::string_view{};
}

int SystemLanguage::fromLocale(std::string_view locale) {
    std::string lower;
    for (char c : locale)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Cuts off region, encoding and modifier: "fr_CA.UTF-8" is lowered to "fr_ca.utf-8" and leaves
    // "fr". The view points into lower, which must outlive it.
    std::string_view code = std::string_view(lower).substr(0, lower.find_first_of("_-.@"));
    // Region and script come after the cut, so the whole string is searched: "zh_TW" and "zh-Hant"
    // give 41, plain "zh" gives 40. The table's own "zh" entry is not reached from here.
    if (code == "zh") {
        // Traditional script where the region or script says so.
        if (lower.find("tw") != std::string::npos || lower.find("hk") != std::string::npos ||
            lower.find("hant") != std::string::npos)
            return 41;
        return 40;
    }
    // The table has one code per language, so other codes are folded in by hand: these two count
    // as Norwegian, listed under "nb".
    if (code == "no" || code == "nn") return 26;
    // The older code for Hebrew, listed as "he".
    if (code == "iw") return 17;
    // These three share the SerboCroatian entry, listed as "sh".
    if (code == "sr" || code == "hr" || code == "bs") return 31;
    // Must come before the search: entries 40 to 42 have empty codes, so an empty one would match
    // 40.
    if (code.empty()) return Unknown;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return static_cast<int>(i);
    return Unknown;
}

int SystemLanguage::current() {
    if (overridden()) return *overridden();
    // The same order glibc consults for message texts; "C" and "POSIX" mean no choice was made.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Unset and empty variables pass the question on. The first one with text decides, even
        // when its language turns out Unknown.
        if (!v || !*v) continue;
        std::string_view s(v);
        // The prefix test covers forms with an encoding, such as "C.UTF-8".
        if (s == "C" || s == "POSIX" || s.starts_with("C.")) return English;
        return fromLocale(s);
    }
    return English;
}

void SystemLanguage::setOverride(std::optional<int> language) { overridden() = language; }

} // namespace game
