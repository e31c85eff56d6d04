#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// The texts of the game's screens in the language the player picked on the menu ("Language":
// 0 English, 1 French, 2 German, 3 Russian). Each screen keeps its texts in its own file,
// resources/Language/Screens/<screen>.json, all four languages side by side so a missing
// translation is plain to see:
//   { "DailyBonusTitle": { "en": "DAILY BONUS", "fr": "BONUS DU JOUR", "de": "...", "ru": "..." } }
// A key in two files is an authoring slip: the first file (by name) keeps it and the clash is
// logged.
class ScreenTexts : public EngineSystem {
public:
    static constexpr std::array<const char*, 4> languageCodes = {"en", "fr", "de", "ru"};
    static constexpr const char* folder = "Language/Screens";
    static constexpr const char* languageKey = "Language";

    // The running engine's texts, loaded on first use.
    static ScreenTexts& get();
    // Shorthand for get().text(key).
    static std::string of(std::string_view key);

    // The text in the current language; English where that language has none; the key itself
    // (logged once) where no file has it, so a slip shows on screen instead of a blank.
    std::string text(std::string_view key);
    // The text with "{0}", "{1}"... replaced by the values, in order.
    std::string format(std::string_view key, std::initializer_list<std::string_view> values);
    // 0..3; a stored value out of that range reads as English.
    int language() const { return language_; }

    // Reads the stored language again and raises languageChanged when it differs (or when
    // `always`). The menu's language button calls it after storing the choice.
    void reload(bool always = false);
    Event<> languageChanged;

    // Every key with its four texts ("" where a language lacks it), for the completeness test.
    using Entry = std::array<std::string, 4>;
    const std::map<std::string, Entry, std::less<>>& table();

private:
    void load();
    bool loaded_ = false;
    int language_ = 0;
    std::map<std::string, Entry, std::less<>> table_;
    std::set<std::string, std::less<>> missingLogged_;
};

// A label that shows one screen text and follows the language when the player changes it.
class ScreenTextLabel : public Component {
    GAME_COMPONENT(ScreenTextLabel)
public:
    ScreenTextLabel() = default;
    explicit ScreenTextLabel(std::string k) : key(std::move(k)) {}
    std::string key;
    void start() override;
    void onDestroy() override;
    // Writes the current text into the object's Text label.
    void refresh();

private:
    uint64_t token_ = 0;
};

} // namespace game
