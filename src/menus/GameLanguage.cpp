/*
 * Finds, reads and caches the text table behind every identifier lookup. getText goes to
 * gameTexts, which on first use has loadLanguage pick a file and parse turn it into entries.
 * English steps in twice: when the language's file is missing or empty, and when it holds no
 * usable line. The table belongs to the running engine, so lookups need a current engine.
 */
#include "menus/GameLanguage.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SystemLanguage.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

// The table loaded for this engine.
struct LoadedTexts : EngineSystem {
    std::unique_ptr<GameLanguage::GameTexts> table;
};

// Returns the owning pointer itself, so gameTexts can fill it in place; null means not loaded yet.
std::unique_ptr<GameLanguage::GameTexts>& table() { return Engine::current().system<LoadedTexts>().table; }

// Identifiers are ASCII; a locale-aware tolower would change meaning between machines.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths are required first, which lets the loop index both strings with one counter.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

std::string GameLanguage::GameTexts::getText(std::string_view name) const {
    if (name.empty()) return {};
    for (const GameText& t : values)
        if (equalsIgnoreCase(t.name, name)) return t.text;
    Log::error("Error text at nameID={}", name);
    return {};
}

GameLanguage::GameTexts GameLanguage::parse(std::string_view text, std::string_view source) {
    GameTexts out;
    int skipped = 0, firstBad = 0, lineNo = 0;
    // An editor's byte-order mark would glue itself to the first identifier.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t pos = 0;
    // The <= lets a last line without a newline through: for "a|b" the end is 3 and pos becomes 4,
    // which stops the loop. A text that ends in a newline yields one more empty line, which is
    // passed over without counting as skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (line.empty()) continue;
        size_t bar = line.find('|');
        std::string_view id = bar == std::string_view::npos ? std::string_view{} : line.substr(0, bar);
        std::string_view body;
        if (bar != std::string_view::npos) {
            body = line.substr(bar + 1);
            // For "Play|Start|verb" the first bar is at 4, the rest is "Start|verb", and the cut
            // at 5 leaves "Start". With no second bar, find gives npos and the whole rest stays.
            body = body.substr(0, body.find('|')); // later pieces are notes for translators
        }
        // A line without a bar lands here too, since it left both pieces empty. lineNo also counts
        // blank lines, so firstBad matches what an editor shows.
        if (id.empty() || body.empty()) {
            if (++skipped == 1) firstBad = lineNo;
            continue;
        }
        GameText entry{std::string(id), {}};
        entry.text.reserve(body.size());
        for (size_t i = 0; i < body.size(); ++i) {
            // A backslash followed by n becomes one line break, and the extra step skips the n.
            // Any other backslash is kept, and the bound check stops one at the very end from
            // reading past the text.
            if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == 'n') {
                entry.text.push_back('\n');
                ++i;
            } else {
                entry.text.push_back(body[i]);
            }
        }
        out.values.push_back(std::move(entry));
    }
    // One line per file: a garbage file would otherwise flood the log.
    if (skipped > 0)
        Log::warning("{}: skipped {} line(s) that are not 'identifier|text' (first at line {})", source,
                     skipped, firstBad);
    return out;
}

std::string GameLanguage::loadLanguageFile(int language) {
    std::string_view name = SystemLanguage::name(language);
    // The number comes first and so wins when several files exist. A number without a name has
    // only this candidate.
    std::vector<std::string> candidates{languageFolder + std::to_string(language)};
    if (!name.empty()) {
        std::string lower(name);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        candidates.push_back(languageFolder + lower);
        candidates.push_back(languageFolder + std::string(name));
    }
    // The first file that loads is taken even if it is empty; loadLanguage then treats it like a
    // missing one.
    for (const auto& c : candidates)
        if (auto text = Resources::loadText(c)) return *text;
    return {};
}

GameLanguage::GameTexts GameLanguage::loadLanguage(int language) {
    std::string text = loadLanguageFile(language);
    int used = language;
    if (text.empty()) {
        if (language != SystemLanguage::English)
            Log::info("No language file for language {} ({}); using English", language,
                      SystemLanguage::name(language).empty() ? "unknown number"
                                                             : SystemLanguage::name(language));
        text = loadLanguageFile(SystemLanguage::English);
        used = SystemLanguage::English;
    }
    if (text.empty()) {
        Log::error("No English language file under {}; every text will be empty", languageFolder);
        return {};
    }
    // The source is built from the number really used, so after a fallback the log names English
    // and not the language asked for.
    GameTexts table = parse(text, languageFolder + std::to_string(used));
    // A file with no usable line at all is as good as missing: English beats a blank screen.
    if (table.values.empty() && used != SystemLanguage::English) {
        Log::error("Language file for language {} has no usable lines; using English", used);
        table = parse(loadLanguageFile(SystemLanguage::English),
                      languageFolder + std::to_string(SystemLanguage::English));
    }
    return table;
}

const GameLanguage::GameTexts& GameLanguage::gameTexts() {
    auto& t = table();
    // An empty table is kept as well, so a failed load is not repeated at each lookup. The
    // returned reference holds until reset drops the table.
    if (!t) t = std::make_unique<GameTexts>(loadLanguage(SystemLanguage::current()));
    return *t;
}

std::string GameLanguage::getText(std::string_view nameID) { return gameTexts().getText(nameID); }

void GameLanguage::reset() {
    if (Engine* e = Engine::currentOrNull())
        if (auto* texts = e->findSystem<LoadedTexts>()) texts->table.reset();
}

} // namespace game
