// The per-level tuning table: the formation weights by level, the file against the built-in
// table, and broken files falling back with an error line.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "opponents/LevelTuning.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// Compares the level table loaded from data/levels.json with the one built into the program, then
// feeds the parser damaged copies. LevelTuning::get() hands out a cached table that reload()
// discards, whereas parse() works on a JSON value directly and reports a refusal through its
// return value, an error string and the log. Editing the shipped file can therefore fail these
// tests even when no code has changed.
class LevelTuningTest : public test::EngineTest {};

TEST_F(LevelTuningTest, WeightsFollowTheLevelBandsAndRoundHalvesToEven) {
    struct Row {
        int level;
        std::array<int, 15> w;
        int sum;
    };
    // Levels 51 and 52 lie on either side of a band edge, where the third weight falls from 6 to
    // 4. Levels 101 and 400 share one row, so the weights no longer change there.
    const Row rows[] = {
        {2, {28, 16, 6, 12, 9, 6, 4, 6, 4, 3, 2, 1, 3, 2, 1}, 103},
        {10, {26, 15, 6, 13, 9, 6, 4, 6, 5, 3, 2, 1, 3, 2, 1}, 102},
        {30, {22, 12, 6, 15, 10, 7, 4, 6, 6, 3, 2, 1, 4, 3, 1}, 102},
        {51, {18, 8, 6, 17, 10, 8, 4, 6, 7, 3, 3, 2, 4, 3, 2}, 101},
        {52, {17, 8, 4, 17, 11, 8, 4, 6, 7, 3, 3, 2, 4, 3, 2}, 99},
        {75, {13, 7, 4, 17, 11, 8, 4, 8, 7, 4, 3, 2, 5, 4, 2}, 99},
        {101, {8, 6, 4, 17, 11, 8, 4, 11, 7, 5, 4, 2, 5, 4, 3}, 99},
        {400, {8, 6, 4, 17, 11, 8, 4, 11, 7, 5, 4, 2, 5, 4, 3}, 99},
    };
    const LevelTuning builtIn = LevelTuning::builtIn();
    const LevelTuning& file = LevelTuning::get();
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        EXPECT_EQ(builtIn.weights(r.level), r.w);
        EXPECT_EQ(file.weights(r.level), r.w) << "resources/data/levels.json";
        auto w = builtIn.weights(r.level);
        // Each weight is rounded separately and the row is not scaled to 100 afterwards. The sums
        // run from 99 to 103, so code that draws from the weights must use the actual sum.
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), r.sum);
    }
}

TEST_F(LevelTuningTest, TheFileRisesGentlyAndMatchesTheBuiltInTargetsAndCaps) {
    const LevelTuning& file = LevelTuning::get();
    const LevelTuning builtIn = LevelTuning::builtIn();
    EXPECT_EQ(file.progressTargets, builtIn.progressTargets);
    ASSERT_FALSE(file.progressTargets.empty());
    // Guards the index 1 read below, since a list with one entry passes the check for emptiness.
    ASSERT_GE(file.progressTargets.size(), 2u);
    EXPECT_LE(file.progressTargets[1], 4) << "level 2, the first after the tutorial, is gentle";
    // Sorting is checked from the second entry on, so the target of level 1 may be higher than
    // that of level 2.
    EXPECT_TRUE(std::is_sorted(file.progressTargets.begin() + 1, file.progressTargets.end()));
    EXPECT_LT(file.waveDelay.challenge, file.waveDelay.normal);
    EXPECT_LT(file.groupDelay.challenge, file.groupDelay.normal);
}

TEST_F(LevelTuningTest, TheLivingEnemyCapHoldsByLevel) {
    struct Case {
        int level, living;
        bool allowed;
    };
    // The second number is how many enemies already live, and the answer says whether one more may
    // join. At level 5 two living enemies allow a third, but three block a fourth. The limit is 4
    // for levels 6 to 10 and 5 for levels 11 to 20, while at level 30 even 40 are allowed.
    const Case cases[] = {{1, 2, true}, {5, 2, true}, {5, 3, false}, {6, 3, true},   {10, 4, false},
                          {11, 4, true}, {20, 5, false}, {21, 5, true}, {30, 40, true}};
    const LevelTuning& t = LevelTuning::get();
    for (const Case& c : cases)
        EXPECT_EQ(t.capAllows(c.level, c.living), c.allowed) << "level " << c.level << ", " << c.living << " alive";
}

TEST_F(LevelTuningTest, BrokenTablesAreRefusedWithAReason) {
    nlohmann::json good = nlohmann::json::parse(*Resources::loadText("data/levels.json"));
    std::string error;
    // The undamaged file has to parse first, otherwise the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(LevelTuning::parse(good, error)) << error;
    struct Case {
        const char* name;
        void (*spoil)(nlohmann::json&);
    };
    // Each entry spoils one thing in a fresh copy. Erasing index 14, for example, leaves a band
    // without its fifteenth weight.
    const Case cases[] = {
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }},
        {"no bands", [](nlohmann::json& j) { j.erase("formationBands"); }},
        {"a short band", [](nlohmann::json& j) { j["formationBands"][0]["base"].erase(14); }},
        {"a word for a weight", [](nlohmann::json& j) { j["formationBands"][1]["slope"][3] = "x"; }},
        {"bands out of order", [](nlohmann::json& j) { j["formationBands"][1]["toLevel"] = 10; }},
        {"no targets", [](nlohmann::json& j) { j["progressTargets"] = nlohmann::json::array(); }},
        {"a zero target", [](nlohmann::json& j) { j["progressTargets"][4] = 0; }},
        {"a cap without a level", [](nlohmann::json& j) { j["aliveCaps"][0].erase("toLevel"); }},
        {"a timing without challenge", [](nlohmann::json& j) { j["waveDelay"].erase("challenge"); }},
    };
    for (const Case& c : cases) {
        nlohmann::json j = good;
        c.spoil(j);
        // Clearing the text makes sure the reason found below was written by this parse and not
        // left from the previous case.
        error.clear();
        EXPECT_FALSE(LevelTuning::parse(j, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Values that parse but cannot be played (a word for a level, a weight or target of 1e308, no
// enemy allowed alive) refuse the table with a line naming the field.
TEST_F(LevelTuningTest, UnplayableValuesAreRefusedNamingTheField) {
    nlohmann::json good = nlohmann::json::parse(*Resources::loadText("data/levels.json"));
    struct Case {
        const char* field;
        void (*spoil)(nlohmann::json&);
    };
    // These values are valid JSON but do not fit the field. 2147483648 is one more than a 32-bit
    // int can hold, and 1e308 is finite as a double yet far beyond a float.
    const Case cases[] = {
        {"formationBands[0].origin", [](nlohmann::json& j) { j["formationBands"][0]["origin"] = "one"; }},
        {"formationBands[0].toLevel", [](nlohmann::json& j) { j["formationBands"][0]["toLevel"] = 1e30; }},
        {"formationBands[1].base[2]", [](nlohmann::json& j) { j["formationBands"][1]["base"][2] = 1e308; }},
        {"formationBands[0].slope[0]", [](nlohmann::json& j) { j["formationBands"][0]["slope"][0] = nullptr; }},
        {"progressTargets[3]", [](nlohmann::json& j) { j["progressTargets"][3] = 1e308; }},
        {"aliveCaps[1].maxAlive", [](nlohmann::json& j) { j["aliveCaps"][1]["maxAlive"] = -1; }},
        {"aliveCaps[0].toLevel", [](nlohmann::json& j) { j["aliveCaps"][0]["toLevel"] = 2147483648.0; }},
        {"waveDelay.normal", [](nlohmann::json& j) { j["waveDelay"]["normal"] = nullptr; }},
        {"groupDelay.challenge", [](nlohmann::json& j) { j["groupDelay"]["challenge"] = 1e9; }},
    };
    for (const Case& c : cases) {
        nlohmann::json j = good;
        c.spoil(j);
        std::string error;
        // A new capture for each case keeps a line logged for an earlier field from satisfying
        // this one.
        LogCapture log;
        EXPECT_FALSE(LevelTuning::parse(j, error)) << c.field;
        EXPECT_TRUE(log.contains(LogLevel::Error, std::string("data/levels.json: ") + c.field)) << c.field;
    }
    // Far past the last band the slopes would run the weights off an int; they stay bounded.
    LevelTuning steep = LevelTuning::builtIn();
    // With a slope of 100, level 2,000,000,000 would give about 200,000,000,000, far beyond an
    // int. Each weight must stay between 0 and 1,000,000, so the limit has to be applied before
    // the conversion to int.
    steep.bands.back().slope.fill(100);
    for (int level : {1, 5000, 2'000'000'000})
        for (int w : steep.weights(level)) {
            EXPECT_GE(w, 0) << level;
            EXPECT_LE(w, 1'000'000) << level;
        }
}

TEST_F(LevelTuningTest, AnUnreadableFileLogsOnceAndPlaysTheBuiltInTable) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    // The text breaks off inside an array, so it is not valid JSON. The temporary stream closes at
    // the end of this statement, which puts the text on disk before the table is read.
    std::ofstream(dir.path() / "data" / "levels.json") << "{ \"formationBands\": [ {\"base\": [1, 2";
    Resources::addSearchPath(dir.path());
    // Drops any table cached by an earlier test, so the next get() has to read the broken file.
    LevelTuning::reload();
    LogCapture log;
    const LevelTuning& t = LevelTuning::get();
    EXPECT_EQ(t.weights(2), LevelTuning::builtIn().weights(2));
    EXPECT_EQ(t.progressTargets, LevelTuning::builtIn().progressTargets);
    // A second get() must reuse the fallback instead of reading again, which is why the log count
    // below stays at one.
    LevelTuning::get();
    EXPECT_EQ(log.count("built-in table"), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "data/levels"));
    // Discards the fallback table so that it does not stay cached for later tests.
    LevelTuning::reload();
}

} // namespace
