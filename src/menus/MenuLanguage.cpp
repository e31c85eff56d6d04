/*
 * Loads the language document chosen in the preferences and copies its texts into the menu's
 * labels and format strings. ChangeLanguage picks and parses the document, apply writes it out,
 * and format later fills a number into one of the stored formats. The last document that parsed
 * stays in loadedDocument, so apply can run again at any time without reading a file, as start
 * does. After each change ScreenTexts is told to reload as well.
 */
#include "menus/MenuLanguage.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ScreenTexts.h"

namespace game {

void MenuLanguage::awake() {
    // The newest component wins: an earlier instance is destroyed before this one registers itself
    // and loads its texts.
    if (MenuLanguage* old = instance(); old && old != this) destroy(old);
    Engine::current().instances().set(this);
    ChangeLanguage();
}

// Labels wired after the component woke up still get their texts.
void MenuLanguage::start() { apply(); }

void MenuLanguage::onDestroy() {
    Engine::current().instances().release(this);
}

void MenuLanguage::ChangeLanguage() {
    const int32_t choice = Prefs::getInt(languageKey, 0);
    // The bounds check comes before the cast to size_t, because a negative stored number would
    // turn into a huge index. A refused number leaves documentName alone, and that document is
    // then loaded again.
    if (choice >= 0 && choice < static_cast<int32_t>(documents.size()))
        documentName = documents[static_cast<size_t>(choice)];
    else
        Log::warning("Stored menu language {} is not one of 0..3; keeping {}", choice, documentName);

    // The documents sit with the other language files; a name at the top level still wins.
    auto text = Resources::resolve(documentName) ? Resources::loadText(documentName)
                                             : Resources::loadText("Language/" + documentName);
    if (!text || text->empty()) {
        Log::error("Menu language document '{}' is missing or empty; keeping the current texts",
                   documentName);
    } else {
        // The checked reader names the cause of a refusal (depth, size, not JSON).
        auto doc = CheckedJson::fromText(*text, "Language/" + documentName);
        // Valid JSON is not enough: a document whose top level is a list or a plain value is
        // refused too, since apply looks its list up by key. loadedDocument is replaced only after
        // this check.
        if (!doc || !doc->json().is_object())
            Log::error("Menu language document '{}' is {}; keeping the current texts", documentName,
                       doc ? "not a JSON object" : "unreadable");
        else
            loadedDocument = std::move(doc->json());
    }
    // Runs after a failed load too and then writes the last good document again; if none was ever
    // loaded, apply returns at once.
    apply();
    // The screens' own texts follow the same choice.
    ScreenTexts::get().reload();
}

void MenuLanguage::apply() {
    if (!loadedDocument) return;
    auto it = loadedDocument->find("ChangeNgonngu");
    if (it == loadedDocument->end() || !it->is_array()) {
        Log::error("Menu language document '{}' has no \"ChangeNgonngu\" list", documentName);
        return;
    }
    // Entries are applied in order, so the keys may be spread over several objects, and a key
    // given twice ends up with the later text.
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            Log::warning("Menu language document '{}': an entry of \"ChangeNgonngu\" is not an object",
                         documentName);
            continue;
        }
        // A key that is absent or not a string keeps the field's current text.
        auto read = [&](const char* key, std::string& out) {
            auto f = entry.find(key);
            if (f == entry.end()) return false;
            if (!f->is_string()) {
                Log::warning("Menu language document '{}': \"{}\" is not a text", documentName, key);
                return false;
            }
            out = f->get<std::string>();
            return true;
        };
        // The text is read into a local first, so a label that is not wired still gets its key
        // checked and a wrong type logged.
        auto label = [&](const char* key, Ref<Text>& target) {
            std::string s;
            if (read(key, s) && target) target->text = std::move(s);
        };
        label("Shop", Shop);
        label("Heroes", Heroes);
        label("DailyQuest", DailyQuest);
        label("Spin", Spin);
        label("BLACKLIST", BLACKLIST);
        label("HEROES", HEROES);
        label("Upgrade", Upgrade);
        label("FREESPIN", FREESPIN);
        label("SPINNOW", SPINNOW);
        label("SPIN", SPIN);
        label("SPINCOIN", SPINCOIN);
        label("SETTING", SETTING);
        label("Sound", Sound);
        label("Language", Language);
        label("ON", ON);
        label("OFF", OFF);
        label("ACHIEVEMENT", ACHIEVEMENT);
        label("DAILYQUEST", DAILYQUEST);
        label("SHOP", SHOP);
        label("COIN", COIN);
        label("WATCH", WATCH);
        label("RUBY", RUBY);
        // The keys are the document's spelling and differ from the field names. missionText looks
        // the formats up by these same keys, so a renamed key has to change there too.
        read("Uplevel", LevelUp);
        read("Sohuunhanvat", OwnArchers);
        read("ClearBacklist", ClearBossLadder);
        read("Playgame", PlayGame);
        read("Useitem", UseItem);
        read("Quayspin", SpinWheel);
        read("WatchVideo", WatchVideo);
        read("UseBuffHealth", UseBuffHealth);
        read("Killenemies", KillEnemies);
        read("Headshot", Headshot);
        read("Sharegame", ShareTheGame);
        read("UseShield", UseShield);
        read("UseXuyengiap", UseArmourPiercing);
        read("UseRainbow", UseRainbow);
        read("Upgradenhanvat", UpgradeArcher);
        read("Perfect", Perfect);
        read("ClearAll", ClearAll);
        read("Stage", Stage);
    }
}

std::string MenuLanguage::format(const std::string& fmt, long long value) {
    std::string out = fmt;
    const std::string n = std::to_string(value);
    // The search goes on behind the inserted digits, so each placeholder is replaced once. "Own
    // {0} archers" with 12 is found at 4, becomes "Own 12 archers", and the search resumes at 6. A
    // format without "{0}" comes back unchanged.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + n.size()))
        out.replace(at, 3, n);
    return out;
}

} // namespace game
