// The console, guide and practice values from data/combat: a wrong, null or unplayable field
// keeps its own default with one line, and the rest of the file still counts.
#include <gtest/gtest.h>

#include <fstream>

#include "content/CombatTuning.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

class CombatTuningTest : public test::EngineTest {};

TEST_F(CombatTuningTest, EachBadFieldKeepsItsDefault) {
    using content::CombatTuning;
    // Each row pairs one whole document with a fragment of the line it should log and a reader
    // that boils the loaded tuning down to one float, so a single loop can check them all.
    struct Case {
        const char* file;
        const char* logged; // empty: read without a word
        // A plain function pointer is enough because the lambdas in the rows capture nothing.
        float (*read)(const CombatTuning&);
        float want;
    };
    // Each wanted number is either the value given in the row or the default of the field that was
    // refused. The second row adds two fields to check both at once: the null minForce falls back
    // to 200 and the good maxForce of 450 is kept, giving 650. 1e39 is a valid JSON number but
    // lies beyond the range of a float.
    const Case cases[] = {
        {R"({"console": {"minForce": 250}})", "", [](auto& t) { return t.console.minForce; }, 250},
        {R"({"console": {"minForce": null, "maxForce": 450}})", "console.minForce must be a number",
         [](auto& t) { return t.console.minForce + t.console.maxForce; }, 650},
        {R"({"console": {"maxForce": "strong"}})", "console.maxForce", [](auto& t) { return t.console.maxForce; }, 400},
        {R"({"console": {"guideVector": [1e39, 3]}})", "console.guideVector[0]",
         [](auto& t) { return t.console.guideVector.x; }, 200},
        {R"({"console": {"guideVector": 5}})", "console.guideVector must be a list",
         [](auto& t) { return t.console.guideVector.x; }, 200},
        {R"({"console": {"minimumDragDistance": 500, "maximumDragDistance": 100}})", "must be more than minimumDragDistance",
         [](auto& t) { return t.console.minimumDragDistance; }, 50},
        {R"({"guide": {"numberOfDot": 1e12}})", "guide.numberOfDot", [](auto& t) { return float(t.guide.numberOfDot); }, 14},
        {R"({"guide": null})", "guide must be an object", [](auto& t) { return t.guide.previewTime; }, 1.6f},
        {R"({"practice": {"enemyHealth": -5}})", "practice.enemyHealth", [](auto& t) { return t.practiceEnemyHealth; }, 100},
        {R"(null)", "the document must be an object", [](auto& t) { return t.console.maxForce; }, 400},
        {R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
         "nested more than 64", [](auto& t) { return t.console.maxForce; }, 400},
    };
    test::TempDir dir;
    // An ofstream does not create missing directories, so without this the writes below would
    // fail.
    std::filesystem::create_directories(dir.path() / "data");
    Resources::addSearchPath(dir.path());
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before load() opens the file. Truncating drops the previous row's document.
        std::ofstream(dir.path() / "data" / "combat.json", std::ios::trunc) << c.file;
        // A new capture for each row keeps the line count below free of messages from earlier
        // rows.
        LogCapture log;
        const CombatTuning t = CombatTuning::load();
        EXPECT_FLOAT_EQ(c.read(t), c.want) << c.file;
        if (*c.logged) {
            EXPECT_TRUE(log.contains(LogLevel::Error, c.logged)) << c.file;
            EXPECT_TRUE(log.contains("data/combat.json")) << c.file;
            // Exactly one line: a refused field must not set off further complaints about itself
            // or its neighbours.
            EXPECT_EQ(log.lines().size(), 1u) << c.file;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.file;
        }
    }
}

} // namespace
