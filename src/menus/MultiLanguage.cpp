/*
 * Turns the stored language choice into a JSON document and copies its strings onto the menu's
 * labels and into plain string fields. ChangeLanguage picks the document name, loads and parses
 * it; apply does the copying, once on waking and again in start. A document that fails to load or
 * parse does not replace the last good one, so the menu keeps its texts. The format helper stands
 * apart from this: it fills a number into a text pattern.
 */
#include "menus/MultiLanguage.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

void MultiLanguage::awake() {
    if (MultiLanguage* old = instance(); old && old != this) destroy(old);
    Engine::current().instances().set(this);
    ChangeLanguage();
}

// Labels wired after the component woke up still get their texts.
void MultiLanguage::start() { apply(); }

void MultiLanguage::onDestroy() {
    Engine::current().instances().release(this);
}

void MultiLanguage::ChangeLanguage() {
    const int32_t choice = Prefs::getInt(languageKey, 0);
    // The stored number is checked against the list before it serves as an index. With four
    // documents, 0 to 3 pick one, while 4 or -1 leaves National as it was, and that name is then
    // loaded.
    if (choice >= 0 && choice < static_cast<int32_t>(documents.size()))
        National = documents[static_cast<size_t>(choice)];
    else
        Log::warning("Stored menu language {} is not one of 0..3; keeping {}", choice, National);

    // The documents sit with the other language files; a name at the top level still wins.
    auto text = Resources::resolve(National) ? Resources::loadText(National)
                                             : Resources::loadText("Language/" + National);
    if (!text || text->empty()) {
        Log::error("Menu language document '{}' is missing or empty; keeping the current texts", National);
    } else {
        // The false argument turns parse exceptions off, so malformed text comes back as a
        // discarded value that the check below can refuse.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            Log::error("Menu language document '{}' is not a JSON object; keeping the current texts",
                       National);
        else
            usinglanguage = std::move(doc);
    }
    // Runs after a failed load too: it then writes the last good document again, or does nothing
    // if there has been none.
    apply();
}

void MultiLanguage::apply() {
    if (!usinglanguage) return;
    auto it = usinglanguage->find("ChangeNgonngu");
    if (it == usinglanguage->end() || !it->is_array()) {
        Log::error("Menu language document '{}' has no \"ChangeNgonngu\" list", National);
        return;
    }
    for (const auto& entry : *it) {
        if (!entry.is_object()) {
            Log::warning("Menu language document '{}': an entry of \"ChangeNgonngu\" is not an object",
                         National);
            continue;
        }
        // A key that is absent or not a string keeps the field's current text.
        auto read = [&](const char* key, std::string& out) {
            // The result is true only when out was written; label needs that to leave a text
            // alone.
            auto f = entry.find(key);
            if (f == entry.end()) return false;
            if (!f->is_string()) {
                Log::warning("Menu language document '{}': \"{}\" is not a text", National, key);
                return false;
            }
            out = f->get<std::string>();
            return true;
        };
        // Reads into a local string first, so a missing key or an unset label changes nothing on
        // screen.
        auto label = [&](const char* key, Ref<Text>& target) {
            std::string s;
            if (read(key, s) && target) target->text = std::move(s);
        };
        // Keys are case-sensitive: "Shop" and "SHOP" fill two different labels.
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
        read("Uplevel", Uplevel);
        read("Sohuunhanvat", Sohuunhanvat);
        read("ClearBacklist", ClearBacklist);
        read("Playgame", Playgame);
        read("Useitem", Useitem);
        read("Quayspin", Quayspin);
        read("WatchVideo", WatchVideo);
        read("UseBuffHealth", UseBuffHealth);
        read("Killenemies", Killenemies);
        read("Headshot", Headshot);
        read("Sharegame", Sharegame);
        read("UseShield", UseShield);
        read("UseXuyengiap", UseXuyengiap);
        read("UseRainbow", UseRainbow);
        read("Upgradenhanvat", Upgradenhanvat);
        read("Perfect", Perfect);
        read("ClearAll", ClearAll);
        read("Stage", Stage);
    }
}

std::string MultiLanguage::format(const std::string& fmt, long long value) {
    std::string out = fmt;
    const std::string n = std::to_string(value);
    // The search resumes behind the inserted digits. With "Lv {0}/{0}" and 12, the hit at 3 gives
    // "Lv 12/{0}", the search goes on from 5, and the result is "Lv 12/12".
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + n.size()))
        out.replace(at, 3, n);
    return out;
}

} // namespace game
