#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Texts by identifier in the device's language, from the line files under resources/Language/
// ("Identifier|Text" per line), English when the device language has no file.
class GameLanguage {
public:
    struct GameText {
        std::string name;
        std::string text;
    };
    struct GameTexts {
        std::vector<GameText> values;
        // Case-insensitive on the identifier; the first of duplicates wins. A miss logs
        // "Error text at nameID=<name>" and gives "".
        std::string getText(std::string_view name) const;
    };

    static inline const std::string languageFolder = "Language/";

    static std::string getText(std::string_view nameID);
    // Loaded on first use with the device language, then kept while the engine runs.
    static const GameTexts& gameTexts();
    // The table for a system-language number, falling back to English.
    static GameTexts loadLanguage(int language);
    // Raw text of the file for a number: tried as "Language/<n>", "Language/<name lower>",
    // "Language/<Name>"; "" when none exists.
    static std::string loadLanguageFile(int language);
    // Lines that are not "identifier|text" are skipped; `source` names the file in the log line.
    static GameTexts parse(std::string_view text, std::string_view source = "language file");
    // Forgets the loaded table so the next lookup loads again (tests, language switch tools).
    static void reset();
};

} // namespace game
