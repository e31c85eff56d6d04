/*
 * Checks how translated text reaches the screen: line files read by GameLanguage, menu documents
 * that MenuLanguage copies into its labels, and LocalisedLabel, which fills one label and then
 * removes itself. The device language is forced through SystemLanguage::setOverride(), while the
 * menu language is a number in the preference store. Damaged or reduced files are written by
 * overlay() into a scratch folder that is searched before the game's own resources. GameLanguage
 * keeps its loaded table, so a test that changes the language or the file after a lookup must call
 * reset() first. Menu tests build a MenuFixture, then either tap a LanguageButton or call
 * ChangeLanguage() directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "menus/GameLanguage.h"
#include "menus/LocalisedLabel.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SystemLanguage.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/TestSupport.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Every identifier the game's code asks GameLanguage for.
const std::vector<std::string> codeIdentifiers = {"ShopWeaponArcherBasicName",
                                                  "ShopWeaponArcherFlyboyName",
                                                  "ShopWeaponArcherHaweyeName",
                                                  "ShopWeaponArcherSamuraiName",
                                                  "ShopWeaponArcherWarriorName",
                                                  "ShopWeaponArcherElfName",
                                                  "ShopWeaponArcherSpartaName",
                                                  "ShopWeaponArcherHellboyName",
                                                  "ShopWeaponArcherGladiatorName",
                                                  "ShopWeaponArcherSamurai2Name",
                                                  "ShopWeaponEnemyBasicName",
                                                  "ShopWeaponEnemyBoomName",
                                                  "ShopWeaponEnemyShieldName",
                                                  "ShopWeaponBoss1Name",
                                                  "ShopWeaponBossHaweyeName",
                                                  "ShopWeaponBossFlyboyName",
                                                  "ShopWeaponBossElfName",
                                                  "ShopWeaponBossGladiatorName",
                                                  "ShopWeaponBossSpartaName",
                                                  "ShopWeaponBossWarriorName",
                                                  "ShopWeaponBossSamurai2Name",
                                                  "ShopWeaponBossHellboyName",
                                                  "ShopWeaponBossSamuraiName",
                                                  "ShopWeaponBossAnubisName",
                                                  "ShopWeaponBossRAName",
                                                  "ShopWeaponBossSkeletonKingName",
                                                  "ShopWeaponArcherSwagName",
                                                  "ShopWeaponArcherGreenBoyName",
                                                  "ShopWeaponArcherRedBoy",
                                                  "ShopWeaponArcherFireMan",
                                                  "ShopWeaponArcherIceMan",
                                                  "ShopWeaponPropertyPowerTypeDamage",
                                                  "ShopWeaponPropertyPowerTypeNumber",
                                                  "SSBestScore",
                                                  "TPGameOverDrawMatchTitle",
                                                  "TPGameOverLeftWinTitle",
                                                  "TPGameOverRightWinTitle"};

// JSON keys are case-sensitive, so "Shop" and "SHOP", or "Heroes" and "HEROES", are separate
// entries and a document needs both.
const std::vector<std::string> menuLabelKeys = {
    "Shop",        "Heroes",     "DailyQuest", "Spin",    "BLACKLIST", "HEROES",   "Upgrade",  "FREESPIN",
    "SPINNOW",     "SPIN",       "SPINCOIN",   "SETTING", "Sound",     "Language", "ON",       "OFF",
    "ACHIEVEMENT", "DAILYQUEST", "SHOP",       "COIN",    "WATCH",     "RUBY",     "ClearAll", "Stage"};
// Texts under these keys carry a number, so each must contain the "{0}" that
// MenuLanguage::format() replaces.
const std::vector<std::string> menuFormatKeys = {
    "Uplevel",      "Sohuunhanvat",  "ClearBacklist",  "Playgame", "Useitem",   "Quayspin",
    "WatchVideo",   "UseBuffHealth", "Killenemies",    "Headshot", "Sharegame", "UseShield",
    "UseXuyengiap", "UseRainbow",    "Upgradenhanvat", "Perfect"};

// The loaded table and the language override are static state shared by the whole process. The
// table is dropped before and after each test, and the override is removed afterwards, so no test
// sees the language of the one before it.
class LocalisationTest : public test::FreshStoreTest {
protected:
    LocalisationTest() { GameLanguage::reset(); }
    ~LocalisationTest() override {
        SystemLanguage::setOverride(std::nullopt);
        GameLanguage::reset();
    }
    // A resource folder searched before the game's own, for broken files.
    fs::path overlay(const std::string& name, const std::string& bytes) {
        // A name such as "Language/14" has a folder part that does not exist yet in the scratch
        // directory.
        fs::create_directories((scratch.path() / name).parent_path());
        // Binary mode keeps "\r\n" and control bytes exactly as given. The stream is a temporary,
        // so the file is flushed and closed before the next statement can read it; writing the
        // same name again replaces the old contents.
        std::ofstream(scratch.path() / name, std::ios::binary) << bytes;
        // The folder is registered once, however many files a test puts into it.
        if (!overlayAdded) Resources::addSearchPath(scratch.path());
        overlayAdded = true;
        return scratch.path() / name;
    }
    test::TempDir scratch;
    bool overlayAdded = false;
};

TEST_F(LocalisationTest, LineFileRules) {
    LogCapture logs;
    // Eleven lines, one for each rule: the text ends at a second bar, a written backslash and n
    // becomes a real line break, and blanks and carriage returns are kept on both sides of the
    // bar.
    auto t = GameLanguage::parse("A|first\n"
                                 "\n"
                                 "Multi|one\\ntwo\n"
                                 "Three|text|translator note\n"
                                 "|no identifier\n"
                                 "NoText|\n"
                                 "no bar at all\n"
                                 "Crlf|kept\r\n"
                                 " Spaced | padded \n"
                                 "a|duplicate\n"
                                 "Last|no final newline",
                                 "test file");
    EXPECT_EQ(t.getText("A"), "first");
    EXPECT_EQ(t.getText("a"), "first") << "lookups ignore case and the first duplicate wins";
    EXPECT_EQ(t.getText("MULTI"), "one\ntwo");
    EXPECT_EQ(t.getText("Three"), "text");
    EXPECT_EQ(t.getText("Crlf"), "kept\r") << "nothing is trimmed";
    EXPECT_EQ(t.getText(" Spaced "), " padded ");
    EXPECT_EQ(t.getText("Last"), "no final newline");
    EXPECT_TRUE(logs.contains(LogLevel::Warning, "test file: skipped 3 line(s)"));
    EXPECT_TRUE(logs.contains("first at line 5"));

    // "Spaced" is missing because the identifier was stored with its blanks, and "NoText" because
    // its line was skipped. A failed lookup gives an empty string and an error that names the
    // identifier.
    for (const char* missing : {"NoText", "Spaced", "Nope"}) {
        logs.clear();
        EXPECT_EQ(t.getText(missing), "");
        EXPECT_TRUE(logs.contains(LogLevel::Error, std::string("Error text at nameID=") + missing))
            << missing;
    }
    logs.clear();
    EXPECT_EQ(t.getText(""), "");
    EXPECT_TRUE(logs.lines().empty()) << "an empty identifier is not an error";
}

TEST_F(LocalisationTest, DeviceLanguagePicksItsFileOrEnglish) {
    struct Case {
        int language;
        const char* bestScore;
    };
    // Numbers with a language file of their own give its text. A language without one (22), the
    // unknown language, and values below or above the valid range all end at English.
    for (Case c :
         {Case{SystemLanguage::English, "Best score"}, Case{14, "Meilleur score"}, Case{15, "Bestleistung"},
          Case{30, "Рекорд"}, Case{34, "Mejor puntuación"}, Case{39, "Điểm cao nhất"}, Case{22, "Best score"},
          Case{SystemLanguage::Unknown, "Best score"}, Case{-5, "Best score"}, Case{1000, "Best score"}}) {
        SCOPED_TRACE(c.language);
        SystemLanguage::setOverride(c.language);
        // Drops the table loaded for the previous case; without this the lookup would still answer
        // in the earlier language.
        GameLanguage::reset();
        EXPECT_EQ(GameLanguage::getText("ssbestscore"), c.bestScore);
    }
}

TEST_F(LocalisationTest, EveryAuthoredLanguageHasEveryIdentifierTheCodeAsksFor) {
    for (int language : {10, 14, 15, 30, 34, 39}) {
        SCOPED_TRACE(SystemLanguage::name(language));
        const std::string raw = GameLanguage::loadLanguageFile(language);
        ASSERT_FALSE(raw.empty());
        // Starts after the file is loaded, so it holds only what the parser has to say.
        LogCapture logs;
        auto table = GameLanguage::parse(raw);
        EXPECT_TRUE(logs.lines().empty()) << "no malformed lines in a shipped file";
        std::set<std::string> seen;
        // getText() returns the first of two equal identifiers, so a lookup would hide a
        // duplicate. Walking the entries brings it out.
        for (const auto& e : table.values) {
            EXPECT_TRUE(seen.insert(e.name).second) << "duplicate " << e.name;
            // The parser does not strip carriage returns, so a file saved with Windows line ends
            // would carry one into its texts.
            EXPECT_EQ(e.text.find('\r'), std::string::npos) << e.name;
        }
        for (const auto& id : codeIdentifiers) {
            EXPECT_TRUE(seen.contains(id)) << id;
            // Finds the first character that is not a blank, so an empty text and one made only of
            // blanks both fail.
            EXPECT_NE(table.getText(id).find_first_not_of(' '), std::string::npos) << id;
        }
    }
}

TEST_F(LocalisationTest, GarbageLanguageFileIsSurvivedWithOneLogLine) {
    std::string junk = "\x89PNG\r\n\x1a\n";
    // 131 is odd, so i * 131 modulo 256 passes through all 256 byte values before it repeats. The
    // junk therefore contains line breaks, bars and zero bytes, and falls apart into many odd
    // lines.
    for (int i = 0; i < 2000; ++i)
        junk.push_back(static_cast<char>((i * 131) % 256));
    overlay("Language/14", junk + "\nReal|kept line\n");
    SystemLanguage::setOverride(14);
    LogCapture logs;
    EXPECT_EQ(GameLanguage::getText("Real"), "kept line");
    // One usable line is enough for the file to be accepted. An identifier it lacks then gives an
    // empty string, not the English text.
    EXPECT_EQ(GameLanguage::getText("SSBestScore"), "");
    // However many lines are bad, the parser reports them in a single summary.
    EXPECT_EQ(logs.count("skipped"), 1u);
    EXPECT_TRUE(logs.contains(LogLevel::Error, "Error text at nameID=SSBestScore"));
}

TEST_F(LocalisationTest, LanguageFileWithNothingUsableFallsBackToEnglish) {
    // No line here has both an identifier and a text: the first and last have no bar, and "|||"
    // has nothing before its first one. The whole file is then given up for the English one.
    overlay("Language/15", std::string(3000, '\x01') + "\n|||\nno bars here\n");
    SystemLanguage::setOverride(15);
    LogCapture logs;
    EXPECT_EQ(GameLanguage::getText("SSBestScore"), "Best score");
    EXPECT_TRUE(logs.contains(LogLevel::Error, "has no usable lines; using English"));
}

TEST_F(LocalisationTest, LocaleStringsMapToLanguageNumbers) {
    struct Case {
        const char* locale;
        int language;
    };
    // The part before the underscore picks the language, and the encoding after the dot does not
    // matter. The region counts for Chinese, where CN gives 40 and TW gives 41. An unlisted or
    // empty locale gives 42.
    for (Case c : {Case{"en_US.UTF-8", 10}, Case{"fr_CA", 14}, Case{"de", 15}, Case{"ru_RU.KOI8-R", 30},
                   Case{"vi_VN", 39}, Case{"zh_CN.UTF-8", 40}, Case{"zh_TW", 41}, Case{"nb_NO", 26},
                   Case{"xx_YY", 42}, Case{"", 42}}) {
        EXPECT_EQ(SystemLanguage::fromLocale(c.locale), c.language) << c.locale;
    }
    // The desktop reads the locale variables in glibc's order; "C" means no choice was made.
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because the pointer from getenv() may no longer be valid after setenv()
    // changes the variable.
    const std::string keep = saved ? saved : "";
    // LC_ALL takes precedence over the other locale variables, so the machine's own settings
    // cannot change these results.
    for (Case c : {Case{"de_AT.UTF-8", 15}, Case{"C", 10}, Case{"C.UTF-8", 10}, Case{"vi_VN", 39}}) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(SystemLanguage::current(), c.language) << c.locale;
    }
    // Later tests share this environment. A variable that was not set before is removed again, not
    // left behind as an empty one.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// ---- menu documents ----

TEST_F(LocalisationTest, MenuDocumentsAreComplete) {
    for (const char* doc : MenuLanguage::documents) {
        SCOPED_TRACE(doc);
        auto j = Resources::loadJson(std::string("Language/") + doc);
        ASSERT_TRUE(j && j->contains("ChangeNgonngu") && (*j)["ChangeNgonngu"].is_array());
        // Only the first element of the array is checked, and at() throws if the array is empty,
        // which fails the test.
        const auto& entry = (*j)["ChangeNgonngu"].at(0);
        for (const auto& k : menuLabelKeys) {
            ASSERT_TRUE(entry.contains(k) && entry[k].is_string()) << k;
            EXPECT_FALSE(entry[k].get<std::string>().empty()) << k;
        }
        for (const auto& k : menuFormatKeys) {
            ASSERT_TRUE(entry.contains(k) && entry[k].is_string()) << k;
            EXPECT_NE(entry[k].get<std::string>().find("{0}"), std::string::npos) << k;
        }
    }
}

// A menu with two of its labels wired. Both are separate objects, so their texts can still be read
// after the menu component is gone.
struct MenuFixture {
    GameObject* menu = nullptr;
    MenuLanguage* ml = nullptr;
    Text* shop = nullptr;
    Text* ruby = nullptr;
    // With true, the labels are assigned before the component wakes, so the texts are there once
    // the constructor returns. With false, it wakes with no labels and they get their texts on the
    // first step.
    explicit MenuFixture(bool wireBeforeAwake = true) {
        GameObject* shopLabel = GameObject::createRect("ShopLabel");
        shop = shopLabel->addComponent<Text>();
        shop->text = "design";
        ruby = GameObject::createRect("RubyLabel")->addComponent<Text>();
        menu = GameObject::create("Menu");
        // Adding a component to an inactive object puts off its wake-up until the object is
        // switched on below, which leaves time to assign the labels.
        if (wireBeforeAwake) menu->setActive(false);
        ml = menu->addComponent<MenuLanguage>();
        ml->Shop = shop;
        ml->RUBY = ruby;
        if (wireBeforeAwake) menu->setActive(true);
    }
};

// The menu's language button as the screen lays it out: a button at the canvas centre bound
// to MainMenuController, and the four flags.
struct LanguageButton {
    MainMenuController* menu = nullptr;
    GameObject* flags = nullptr;
    LanguageButton() {
        GameObject* canvas = GameObject::createRect("Canvas");
        canvas->addComponent<Canvas>();
        EventSystem::get();
        GameObject* button = GameObject::createRect("BtnLanguage", canvas);
        // Centred on the 1280 x 720 screen, the button covers x 560 to 720 and y 320 to 400, so a
        // tap at (640, 360) hits it.
        button->rectTransform()->setSizeDelta({160, 80});
        button->addComponent<Image>();
        menu = GameObject::create("MenuControl")->addComponent<MainMenuController>();
        flags = GameObject::create("Country");
        // The flags are named "0" to "3" after the language numbers, and only the first is shown
        // at the start.
        for (int i = 0; i < 4; ++i)
            GameObject::create(std::to_string(i), flags)->setActive(i == 0);
        menu->LanguageFlags = flags;
        // The handler holds a Ref and tests it before use, so a press after the controller is
        // destroyed does nothing.
        button->addComponent<Button>()->onClick.add([m = Ref<MainMenuController>(menu)] {
            if (m) m->BtnLanguage();
        });
    }
    // Joins the names of all visible flags. If flags 0 and 2 were both on it would return "02", so
    // comparing with a single digit also proves that the others are off.
    std::string shownFlags() const {
        std::string on;
        for (GameObject* f : flags->children())
            if (f->activeSelf()) on += f->name();
        return on;
    }
};

TEST_F(LocalisationTest, LanguageButtonCyclesTheFourMenuLanguages) {
    MenuFixture f;
    LanguageButton b;
    step();
    EXPECT_EQ(f.shop->text, "Shop");
    EXPECT_EQ(f.ml->Stage, "Stage");
    EXPECT_EQ(MenuLanguage::format(f.ml->KillEnemies, 30), "Defeat 30 enemies");
    struct Visit {
        int language;
        const char *shop, *ruby, *stage;
    };
    // One tap for each row, going 0, 1, 2, 3 and back to 0. German shares the word "Shop" with
    // English, so the ruby and stage texts are needed to tell the two apart.
    for (Visit v : {Visit{1, "Boutique", "RUBIS", "Étape"}, Visit{2, "Shop", "RUBINE", "Etappe"},
                    Visit{3, "Магазин", "РУБИНЫ", "Этап"}, Visit{0, "Shop", "RUBIES", "Stage"}}) {
        SCOPED_TRACE(v.language);
        ScriptedInput press;
        press.tap({640, 360});
        play(press);
        EXPECT_EQ(Prefs::getInt(MenuLanguage::languageKey, -1), v.language);
        EXPECT_EQ(f.ml->documentName, MenuLanguage::documents[static_cast<size_t>(v.language)]);
        EXPECT_EQ(f.shop->text, v.shop);
        EXPECT_EQ(f.ruby->text, v.ruby);
        EXPECT_EQ(f.ml->Stage, v.stage);
        EXPECT_EQ(b.shownFlags(), std::to_string(v.language)) << "exactly the new language's flag";
    }

    // A stored choice outside 0..3 is left alone; the press only applies the texts again.
    Prefs::setInt(MenuLanguage::languageKey, 9);
    // The last tap left English in place, where the label already reads "Shop". Overwriting it
    // first makes the later check prove that the texts were applied again.
    f.shop->text = "scribbled";
    LogCapture logs;
    b.menu->BtnLanguage();
    EXPECT_EQ(Prefs::getInt(MenuLanguage::languageKey), 9);
    EXPECT_EQ(f.ml->documentName, "EnglishLanguage");
    EXPECT_EQ(f.shop->text, "Shop");
    EXPECT_EQ(b.shownFlags(), "0");
    EXPECT_TRUE(logs.contains(LogLevel::Warning, "is not one of 0..3"));
}

TEST_F(LocalisationTest, UnknownStoredLanguageKeepsTheCurrentDocument) {
    Prefs::setInt(MenuLanguage::languageKey, 2);
    MenuFixture f;
    // The label reads the same in English and German, so the document name is what shows that
    // German was loaded.
    ASSERT_EQ(f.shop->text, "Shop");
    ASSERT_EQ(f.ml->documentName, "GermanyLanguage");
    // Covers a number just past the range, a negative one and a very large one. In each case the
    // German document and its texts must stay.
    for (int bad : {7, -1, 1 << 30}) {
        Prefs::setInt(MenuLanguage::languageKey, bad);
        LogCapture logs;
        f.ml->ChangeLanguage();
        EXPECT_TRUE(logs.contains(LogLevel::Warning, "is not one of 0..3")) << bad;
        EXPECT_EQ(f.ml->documentName, "GermanyLanguage");
        EXPECT_EQ(f.ml->Stage, "Etappe");
        EXPECT_EQ(Prefs::getInt(MenuLanguage::languageKey), bad) << "the stored choice is not rewritten";
    }
}

TEST_F(LocalisationTest, BrokenMenuDocumentKeepsThePreviousTexts) {
    MenuFixture f;
    ASSERT_EQ(f.ml->Stage, "Stage");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The documents fail at different depths: JSON cut off in the middle of a string, no bytes at
    // all, valid JSON whose root is not an object, and the right key holding values of the wrong
    // type.
    for (const Case& c : {Case{"not json", "{\"ChangeNgonngu\": [ {\"Shop\": \"Bout"}, Case{"empty", ""},
                          Case{"array", "[1, 2, 3]"},
                          Case{"wrong types", R"({"ChangeNgonngu": [ 5, {"Shop": 12, "Stage": ["x"]} ]})"}}) {
        SCOPED_TRACE(c.what);
        overlay("FranceLanguage.json", c.bytes);
        Prefs::setInt(MenuLanguage::languageKey, 1);
        LogCapture logs;
        f.ml->ChangeLanguage();
        EXPECT_FALSE(logs.lines().empty());
        EXPECT_EQ(f.shop->text, "Shop");
        EXPECT_EQ(f.ml->Stage, "Stage");
        // The format texts must survive as well as the labels, with their "{0}" still in place.
        EXPECT_EQ(f.ml->KillEnemies, "Defeat {0} enemies");
    }
    // A partial document changes only what it has.
    overlay("FranceLanguage.json", R"({"ChangeNgonngu": [ {"Shop": "Boutique"} ]})");
    // The stored language is still 1 from the loop. ChangeLanguage() reads the document again even
    // though the number has not changed, so the new file takes effect.
    f.ml->ChangeLanguage();
    EXPECT_EQ(f.shop->text, "Boutique");
    EXPECT_EQ(f.ml->Stage, "Stage");
}

// What an editor or a hostile file puts in a language document: the byte-order mark is not
// part of the first identifier; a menu document nested deep or huge is refused with its cause.
TEST_F(LocalisationTest, ByteOrderMarksAndBombsInLanguageFiles) {
    // The literal is split after the mark because F is a hex digit: written as one piece, "\xBFF"
    // would be read as a single, too large escape.
    auto t = GameLanguage::parse("\xEF\xBB\xBF" "First|kept\nSecond|too", "bom file");
    EXPECT_EQ(t.getText("First"), "kept");
    EXPECT_EQ(t.getText("Second"), "too");

    MenuFixture f;
    struct Case {
        const char* what;
        std::string bytes;
        // Part of the expected error message; an empty string means that no message is checked.
        const char* logged;
        const char* shop; // the shop label after the change
    };
    // The order matters. The first document changes the label from "Shop" to "Boutique", and the
    // refused ones after it must leave that word standing. The last holds a string of 5 << 20, or
    // 5,242,880, characters.
    const Case cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" "{\"ChangeNgonngu\": [ {\"Shop\": \"Boutique\"} ]}", "", "Boutique"},
        // Refused: the texts read before stay.
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'), "nested more than 64", "Boutique"},
        {"over the size cap", "{\"x\": \"" + std::string(5u << 20, 'a') + "\"}", "over the limit", "Boutique"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        overlay("FranceLanguage.json", c.bytes);
        Prefs::setInt(MenuLanguage::languageKey, 1);
        LogCapture logs;
        f.ml->ChangeLanguage();
        EXPECT_EQ(f.shop->text, c.shop);
        if (*c.logged) {
            EXPECT_TRUE(logs.contains(LogLevel::Error, c.logged));
        }
    }
}

TEST_F(LocalisationTest, LabelsWiredAfterCreationGetTheirTextsAtStart) {
    // The component woke before its labels were assigned, so the design text is still there until
    // the first step.
    MenuFixture f(false);
    EXPECT_EQ(f.shop->text, "design");
    step();
    EXPECT_EQ(f.shop->text, "Shop");
}

TEST_F(LocalisationTest, NewestMenuLanguageReplacesTheOld) {
    MenuFixture a;
    MenuFixture b;
    EXPECT_EQ(MenuLanguage::instance(), b.ml);
    step();
    EXPECT_EQ(MenuLanguage::instance(), b.ml);
    // Asked through the menu object, because a.ml still points at the component that was removed.
    EXPECT_EQ(a.menu->getComponent<MenuLanguage>(), nullptr);
}

// ---- labels filled from GameLanguage ----

TEST_F(LocalisationTest, StaticLabelsAreFilledOnceThenTheUpdaterLeaves) {
    // Stands in for the English file, number 10, with a text made only of blanks that the shipped
    // file should not have.
    overlay("Language/10", "Title|Hello\nBlank|   \nSSBestScore|Best score\n");
    struct Case {
        const char* id;
        const char* expect;
        bool logsError;
    };
    // Lookup ignores case, so "title" works too. A blank text keeps the design text without an
    // error, while an unknown identifier keeps it and logs one.
    for (Case c : {Case{"Title", "Hello", false}, Case{"title", "Hello", false},
                   Case{"Blank", "design", false}, Case{"Missing", "design", true}}) {
        SCOPED_TRACE(c.id);
        GameLanguage::reset();
        LogCapture logs;
        GameObject* go = GameObject::createRect("Label");
        auto* label = go->addComponent<Text>();
        label->text = "design";
        go->addComponent<LocalisedLabel>(c.id);
        // The text is in place as soon as the component is added, before any frame runs.
        EXPECT_EQ(label->text, c.expect);
        EXPECT_EQ(logs.contains(LogLevel::Error, "Error text at nameID="), c.logsError);
        step();
        // The component is gone after one step, but the label keeps what it was given.
        EXPECT_EQ(go->getComponent<LocalisedLabel>(), nullptr);
    }
    // With no Text on the object there is nothing to fill, and the component still removes itself.
    GameObject* bare = GameObject::create("NoLabel");
    bare->addComponent<LocalisedLabel>("Title");
    step();
    EXPECT_EQ(bare->getComponent<LocalisedLabel>(), nullptr);
}

} // namespace
