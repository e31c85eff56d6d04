// Screen texts: one file per screen with the four languages side by side, looked up in the
// player's menu language, with labels that follow a change of language.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "services/ScreenTexts.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// The "{0}", "{1}"... marks of a text.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> marks;
    // Collects into a set, so order and repeats do not count: "{0} of {1}" and "{1}, {0}, {0}"
    // give the same marks. A translation may therefore reorder its placeholders.
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        size_t end = text.find('}', at);
        // The first non-digit after the brace must be the closing brace itself. "{12}" passes,
        // "{name}" stops at the n, and "{}" is turned away by end > at + 1.
        if (end != std::string::npos && end > at + 1 &&
            text.find_first_not_of("0123456789", at + 1) == end)
            marks.insert(text.substr(at, end - at + 1));
    }
    return marks;
}

class ScreenTextsTest : public test::FreshStoreTest {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // reload straight after it reads the whole text.
    void write(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(dir.path() / ScreenTexts::folder);
        std::ofstream(dir.path() / ScreenTexts::folder / (name + ".json")) << json;
    }
    // Call it after the files are written: it adds the test's folder to the search path and then
    // reloads with true, so the table is read from those files.
    ScreenTexts& fresh() {
        Resources::addSearchPath(dir.path());
        ScreenTexts& t = engine->system<ScreenTexts>();
        t.reload(true);
        return t;
    }
    test::TempDir dir;
};

TEST_F(ScreenTextsTest, LooksUpTheStoredLanguageWithEnglishAndTheKeyAsFallbacks) {
    write("a", R"({"Title": {"en": "SHOP", "fr": "BOUTIQUE", "de": "LADEN", "ru": "МАГАЗИН"},
                   "OnlyEnglish": {"en": "Hello"},
                   "Broken": "not an object"})");
    write("b", R"({"Title": {"en": "CLASH"}, "Count": {"en": "{0} of {1}", "fr": "{0} sur {1}"}})");
    // The stored number is an index into the languages, with English at 0, French at 1 and Russian
    // at 3. It is set before the table is first loaded.
    Prefs::setInt(ScreenTexts::languageKey, 1);
    ScreenTexts& t = fresh();
    EXPECT_EQ(t.text("Title"), "BOUTIQUE"); // file "a" comes first and keeps its key
    EXPECT_EQ(t.text("OnlyEnglish"), "Hello");
    EXPECT_EQ(t.text("Broken"), "Broken");
    EXPECT_EQ(t.text("Nope"), "Nope");
    EXPECT_EQ(t.format("Count", {"3", "7"}), "3 sur 7");

    // One value past the last language and one below the first: both must end at index 0, English,
    // and not index outside an entry.
    for (int stored : {7, -1}) {
        Prefs::setInt(ScreenTexts::languageKey, stored);
        t.reload();
        EXPECT_EQ(t.language(), 0) << stored;
        EXPECT_EQ(t.text("Title"), "SHOP");
    }
}

TEST_F(ScreenTextsTest, LabelsFollowALanguageChangeUntilTheyAreGone) {
    write("a", R"({"Title": {"en": "SHOP", "fr": "BOUTIQUE", "de": "LADEN", "ru": "МАГАЗИН"}})");
    ScreenTexts& t = fresh();
    GameObject* go = GameObject::createRect("Caption");
    Text* text = go->addComponent<Text>();
    go->addComponent<ScreenTextLabel>("Title");
    step();
    EXPECT_EQ(text->text, "SHOP");
    Prefs::setInt(ScreenTexts::languageKey, 3);
    // The label must change inside this call, through languageChanged, because no frame is stepped
    // before the check.
    t.reload();
    EXPECT_EQ(text->text, "МАГАЗИН");
    // Destroyed at once and not at a frame's end, so the label has stopped listening before the
    // next reload raises the event.
    destroyImmediate(go);
    Prefs::setInt(ScreenTexts::languageKey, 2);
    t.reload(); // a destroyed label must no longer be listening
    EXPECT_EQ(t.languageChanged.count(), 0u);
}

// Every text the game ships in all four languages, with the same placeholders in each.
TEST_F(ScreenTextsTest, ShippedTextsHaveEveryLanguageAndTheSamePlaceholders) {
    ScreenTexts& t = engine->system<ScreenTexts>();
    t.reload(true);
    // An empty table would let the loop below pass without checking a single text.
    ASSERT_FALSE(t.table().empty());
    for (const auto& [key, entry] : t.table()) {
        for (size_t i = 0; i < entry.size(); ++i) {
            EXPECT_FALSE(entry[i].empty()) << key << " has no " << ScreenTexts::languageCodes[i] << " text";
            // The English text at index 0 is the reference. A language that drops "{1}" fails,
            // since its formatted text would lose a value.
            EXPECT_EQ(placeholders(entry[i]), placeholders(entry[0])) << key << " (" << ScreenTexts::languageCodes[i] << ")";
        }
    }
}

} // namespace
