// The checked reader every data file goes through: what it refuses before parsing, and typed
// field reads that log the file, the field and the value and keep the default.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"
#include "support/TestSupport.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Wraps the number 1 in `depth` arrays, so nested(2) is [[1]] and the nesting depth equals the
// argument.
std::string nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST(CheckedJsonTest, RefusesWhatCannotBeADataFileWithItsTrueCause) {
    test::TempDir dir;
    const fs::path good = dir.path() / "good.json";
    std::ofstream(good) << R"({"a": 1})";
    fs::create_directory(dir.path() / "folder.json");
    std::ofstream(dir.path() / "broken.json") << R"({"a": )";
    // 100 levels pass the depth limit of 64, but the text is 201 bytes and so stays under the
    // 256-byte limit; depth is the one cause left.
    std::ofstream(dir.path() / "deep.json") << nested(100);
    // The reverse case: valid JSON of depth 1, but 502 bytes long.
    std::ofstream(dir.path() / "big.json") << "[" << std::string(500, ' ') << "]";
    // A plain open of a FIFO for reading waits for a writer, and none ever comes here, so the type
    // of the file has to be checked before such an open or the test would hang.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
    // The link leads to a device that never ends, so the refusal must rest on the type of the
    // target; reading to the end would not return.
    fs::create_symlink("/dev/zero", dir.path() / "zero.json");
    struct Case {
        const char* file;
        const char* cause; // empty: read
    };
    const Case cases[] = {
        {"good.json", ""},
        {"missing.json", "is missing"},
        {"folder.json", "is a folder"},
        {"broken.json", "not valid JSON"},
        {"deep.json", "nested more than 64"},
        {"big.json", "over the limit of 256"},
        {"pipe.json", "not a regular file"},
        {"zero.json", "not a regular file"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto doc = CheckedJson::fromFile(dir.path() / c.file, c.file, JsonLimits{256, 64});
        // An empty cause means the document must be read, so `!*c.cause` is true for good.json
        // alone.
        EXPECT_EQ(doc.has_value(), !*c.cause) << c.file;
        if (*c.cause) {
            EXPECT_TRUE(log.contains(LogLevel::Error, c.cause)) << c.file;
            EXPECT_TRUE(log.contains(c.file)) << c.file;
            EXPECT_EQ(log.lines().size(), 1u) << c.file;
        }
    }
}

TEST(CheckedJsonTest, DepthIsCountedOutsideStrings) {
    struct Case {
        std::string text;
        int depth;
    };
    // The third text opens object, array, object, array, which makes 4. In the fourth the brackets
    // sit inside strings, one of them after an escaped quote, so the outer array alone counts. In
    // the last, closers without an opener must not pull the count below zero, or the final bracket
    // would not reach 1.
    const Case cases[] = {
        {"1", 0}, {"[]", 1}, {R"({"a": [{"b": []}]})", 4}, {R"(["[[[[", "\"[[["])", 1}, {nested(10), 10}, {"]]]][", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckedJson::nestingDepth(c.text, 100), c.depth) << c.text;
    // Default limits put the edge between 64, still read, and 65, refused.
    EXPECT_FALSE(CheckedJson::fromText(nested(65), "t", {}));
    EXPECT_TRUE(CheckedJson::fromText(nested(64), "t", {}));
}

TEST(CheckedJsonTest, FieldReadsKeepTheDefaultAndLogFileFieldAndAShortValue) {
    auto doc = CheckedJson::fromText(R"({"n": {"ok": 2.5, "word": "x", "big": 1e308, "neg": -3, "whole": 7,
        "half": 7.5, "huge": 2147483648, "null": null, "flag": true, "long": ")" + std::string(5000, 'y') + R"("},
        "list": [1, "two"]})",
                                     "data/t.json");
    ASSERT_TRUE(doc);
    const JsonField n = (*doc)["n"];
    const JsonField list = (*doc)["list"];
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain pointer, and each result is widened to
        // double so that one table holds number, real, integer and flag reads.
        double (*read)(const JsonField& n, const JsonField& list);
        double want;
        const char* logged; // empty: no log line
    };
    // The numeric reads take the default, then the lowest and highest value allowed. A missing
    // field or an index past the list gives the default silently unless required() was called,
    // while a null that is present is logged.
    const Case cases[] = {
        {"in range", [](auto& n, auto&) { return n["ok"].number(0, 0, 10); }, 2.5, ""},
        {"a word", [](auto& n, auto&) { return n["word"].number(1, 0, 10); }, 1,
         "data/t.json: n.word must be a number (got \"x\")"},
        {"too big", [](auto& n, auto&) { return n["big"].number(1, 0, 1e6); }, 1, "n.big must be a number from 0 to 1000000"},
        {"wrong sign", [](auto& n, auto&) { return double(n["neg"].real(4, 0, 10)); }, 4,
         "n.neg must be a number from 0 to 10 (got -3)"},
        {"null", [](auto& n, auto&) { return double(n["null"].real(4, 0, 10)); }, 4, "n.null must be a number (got null)"},
        {"missing", [](auto& n, auto&) { return n["missing"].number(6, 0, 10); }, 6, ""},
        {"whole", [](auto& n, auto&) { return double(n["whole"].integer(0, 0, 10)); }, 7, ""},
        {"a half for a count", [](auto& n, auto&) { return double(n["half"].integer(3, 0, 10)); }, 3,
         "n.half must be a whole number"},
        {"past int", [](auto& n, auto&) { return double(n["huge"].integer(3, 0, 1000000)); }, 3,
         "n.huge must be a whole number from 0 to 1000000"},
        {"flag", [](auto& n, auto&) { return double(n["flag"].flag(false)); }, 1, ""},
        {"a number for a flag", [](auto& n, auto&) { return double(n["whole"].flag(false)); }, 0,
         "n.whole must be true or false"},
        {"a list item", [](auto&, auto& l) { return l[1].number(9, 0, 10); }, 9, "list[1] must be a number"},
        {"past the list", [](auto&, auto& l) { return l[5].number(9, 0, 10); }, 9, ""},
        {"required", [](auto& n, auto&) { return n["missing"].required().number(6, 0, 10); }, 6, "n.missing is missing"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the line count below to this one read.
        LogCapture log;
        EXPECT_EQ(c.read(n, list), c.want) << c.name;
        if (*c.logged) {
            EXPECT_TRUE(log.contains(LogLevel::Error, c.logged)) << c.name;
            EXPECT_EQ(log.lines().size(), 1u) << c.name;
        } else {
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
    LogCapture log;
    EXPECT_EQ(n["long"].text("d", 100), "d");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].text.size(), 300u) << "a long value is cut short";
    // 5000 letters and their two quotes make the 5002 bytes reported.
    EXPECT_TRUE(log.contains("(5002 bytes)"));
}

TEST(CheckedJsonTest, AnUnreadableFileIsNotCalledMissing) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    test::TempDir dir;
    const fs::path p = dir.path() / "locked.json";
    std::ofstream(p) << "{}";
    fs::permissions(p, fs::perms::none);
    LogCapture log;
    EXPECT_FALSE(CheckedJson::fromFile(p, "locked.json"));
    EXPECT_TRUE(log.contains("cannot be opened for reading"));
    fs::permissions(p, fs::perms::owner_all);
}

} // namespace
