/*
 * Looks up screen texts by key in a table merged from the JSON files of one folder, with one slot
 * per language. The first get() of an engine loads the table; reload() reads files and language
 * again and raises languageChanged, on which each started ScreenTextLabel rewrites its Text.
 */
#include "services/ScreenTexts.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Text.h"
#include "platform/resources/CheckedJson.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

ScreenTexts& ScreenTexts::get() {
    ScreenTexts& t = Engine::current().system<ScreenTexts>();
    if (!t.loaded_) t.load();
    return t;
}

std::string ScreenTexts::of(std::string_view key) { return get().text(key); }

void ScreenTexts::load() {
    // Set before reading, so files that fail to load are not tried again on every get().
    loaded_ = true;
    const int stored = Prefs::getInt(languageKey, 0);
    // A stored language outside the list falls back to 0, which keeps the index in text() within
    // bounds.
    language_ = stored >= 0 && stored < int(languageCodes.size()) ? stored : 0;
    table_.clear();
    for (const std::string& name : Resources::list(folder, ".json")) {
        // The checked reader has logged why a file it refused could not be read.
        auto doc = CheckedJson::load(name);
        if (!doc) {
            Log::error("Screen texts '{}' are unreadable; its texts show as their keys", name);
            continue;
        }
        if (!doc->json().is_object()) {
            Log::error("Screen texts '{}' are not a JSON object; its texts show as their keys", name);
            continue;
        }
        for (const auto& [key, texts] : doc->json().items()) {
            if (!texts.is_object()) {
                Log::warning("Screen texts '{}': \"{}\" is not an object of languages", name, key);
                continue;
            }
            if (table_.count(key)) {
                Log::warning("Screen texts '{}': \"{}\" is already given by another file; that one is kept",
                             name, key);
                continue;
            }
            Entry entry;
            for (size_t i = 0; i < languageCodes.size(); ++i) {
                auto f = texts.find(languageCodes[i]);
                // A missing language leaves its slot empty, and text() then gives the text of
                // language 0.
                if (f == texts.end()) continue;
                if (f->is_string()) entry[i] = f->get<std::string>();
                else Log::warning("Screen texts '{}': \"{}\" in {} is not a text (got {})", name, shortText(key),
                                  languageCodes[i], shortValue(*f));
            }
            table_.emplace(key, std::move(entry));
        }
    }
}

std::string ScreenTexts::text(std::string_view key) {
    auto it = table_.find(key);
    if (it == table_.end()) {
        // The set's insert reports whether the key is new, so a label asking again and again logs
        // only once.
        if (missingLogged_.insert(std::string(key)).second) Log::error("No screen text \"{}\"", key);
        return std::string(key);
    }
    const std::string& chosen = it->second[size_t(language_)];
    return chosen.empty() ? it->second[0] : chosen;
}

std::string ScreenTexts::format(std::string_view key, std::initializer_list<std::string_view> values) {
    std::string out = text(key);
    size_t n = 0;
    for (std::string_view v : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        // With values "3" and "9", "{0} of {1}" becomes "3 of 9". The search goes on behind the
        // inserted value; otherwise a value containing its own mark would be replaced for ever.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + v.size()))
            out.replace(at, mark.size(), v);
    }
    return out;
}

void ScreenTexts::reload(bool always) {
    const int before = language_;
    load();
    if (always || language_ != before) languageChanged.raise();
}

const std::map<std::string, ScreenTexts::Entry, std::less<>>& ScreenTexts::table() { return table_; }

void ScreenTextLabel::start() {
    refresh();
    // The handler captures this directly, so onDestroy() must remove it before the label is gone.
    token_ = ScreenTexts::get().languageChanged.add([this] { refresh(); });
}

void ScreenTextLabel::onDestroy() {
    if (token_) ScreenTexts::get().languageChanged.remove(token_);
}

void ScreenTextLabel::refresh() {
    if (Text* label = getComponent<Text>()) label->text = ScreenTexts::get().text(key);
}

} // namespace game
