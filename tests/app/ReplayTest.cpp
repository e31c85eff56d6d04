// Replay files, the one-level simulation options and the bot's skill as the launcher reads them.
#include <gtest/gtest.h>

#include <cmath>

#include "app/LaunchOptions.h"
#include "app/Replay.h"
#include "content/AutoPlayerSkill.h"
#include "platform/input/InputRecording.h"

using namespace game;

namespace {

// The parser expects the program name first, as in argv, so the tests list only the options.
app::LaunchRequest parse(std::vector<std::string> args) {
    args.insert(args.begin(), "stickarchers");
    return app::parseLaunchOptions(args);
}

// Values that careless writing would damage: an argument with spaces and a percent sign, doubles
// with many digits, fractions with no exact binary form, and two events on the same frame. The
// bad-file test searches the text made from this for whole event lines, so changing an event here
// can break its patterns.
InputRecording sample() {
    InputRecording r;
    r.args = {"--autoplay", "--seed", "7", "--scene", "a name with spaces %"};
    r.window = true;
    r.clockStart = 12345.678901234567;
    r.wallStart = 1798761600.25;
    r.save = "0123456789abcdef";
    r.data = {{"data/cards", "aaaaaaaaaaaaaaaa"}, {"data/levels", "bbbbbbbbbbbbbbbb"}};
    r.screens = {{0, 1280, 720, 96.f}, {40, 1000, 600, 144.f}};
    r.times = {{0, 12345.7}, {1, 12345.716666666667}};
    r.events = {{0, {Input::Pending::MouseButton, 0, TouchPhase::Began, {0.1f, 719.9f}, true, Key::Unknown}},
                {3, {Input::Pending::KeyEv, 0, TouchPhase::Began, {}, false, Key::Escape}},
                {3, {Input::Pending::PadAxisEv, 7, TouchPhase::Began, {2, -0.333333f}, false, Key::Unknown}}};
    r.notices = {{2, 1, false}};
    r.frames = 99;
    return r;
}

} // namespace

TEST(InputRecording, WritesAndReadsBackEveryValueExactly) {
    const InputRecording r = sample();
    std::string error;
    auto back = InputRecording::parse(r.text(), error);
    // A failed parse gives an empty result and fills error, so stop here with the reason before
    // anything is dereferenced.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->args, r.args);
    EXPECT_EQ(back->clockStart, r.clockStart); // bit for bit: the frame times decide the match
    EXPECT_EQ(back->wallStart, r.wallStart);
    EXPECT_EQ(back->data, r.data);
    ASSERT_EQ(back->times.size(), 2u);
    EXPECT_EQ(back->times[1].second, r.times[1].second);
    ASSERT_EQ(back->events.size(), 3u);
    // Compared exactly, not nearly: the text must carry enough digits for 719.9f to come back as
    // the same float.
    EXPECT_EQ(back->events[0].event.pos.y, 719.9f);
    EXPECT_EQ(back->events[2].event.pos.y, -0.333333f);
    EXPECT_EQ(back->events[1].event.key, Key::Escape);
    EXPECT_EQ(back->screens[1].dpi, 144.f);
    EXPECT_EQ(back->notices[0].value, false);
    EXPECT_EQ(back->frames, 99);
    // Writing the parsed copy again also catches written fields that parsing dropped or changed
    // but that have no check above.
    EXPECT_EQ(back->text(), r.text());
}

TEST(InputRecording, BadFilesAreRefusedWithTheLine) {
    const std::string good = sample().text();
    // Both helpers edit a fresh copy of the good text. If the pattern is not found, find gives
    // npos and erase or replace throws, so a changed format fails the test instead of passing
    // unedited text to the parser.
    auto without = [&](const std::string& line) {
        std::string t = good;
        t.erase(t.find(line), line.size());
        return t;
    };
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Pairs a damaged text with a fragment its error must contain. An event line begins with the
    // frame and then the kind, so "e 1 7" puts the last event on frame 1, after events on frame 3.
    const std::pair<std::string, const char*> cases[] = {
        {"", "an empty file"},
        {"hello\n", "not a replay file"},
        {replace("stickarchers-replay 1", "stickarchers-replay 2"), "format version 2; this game reads version 1"},
        {without("frames 99\nend\n"), "stops early"},
        {replace("e 3 7", "e 1 7"), "line"},          // frames go backwards
        {replace("e 0 2 0 0", "e 0 9 0 0"), "line"},   // no such event kind
        {replace("e 3 3 0 0", "e 3 3 0 0 nan"), "line"},
        {good + "extra\n", "text after the end line"},
    };
    for (const auto& [text, says] : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(InputRecording::parse(text, error)) << says;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(Replay, ChangedDataOrAnotherSaveIsNamed) {
    InputRecording r = sample();
    // Matches the save passed in the first two calls, so only the data can cause a mismatch there.
    r.save = "none";
    auto data = r.data;
    EXPECT_EQ(app::replayMismatch(r, data, "none"), "");
    // One changed entry and one added entry: the message must name both and mark only the added
    // one as new.
    data[1].second = "cccccccccccccccc";
    data.push_back({"data/new", "dddddddddddddddd"});
    const std::string msg = app::replayMismatch(r, data, "none");
    EXPECT_NE(msg.find("(data/levels, data/new (new))"), std::string::npos) << msg;
    // Here the data agrees and the save differs, so the message must come from the save check
    // alone.
    EXPECT_NE(app::replayMismatch(r, r.data, "0123456789abcdef").find("new --data-dir"), std::string::npos);
}

TEST(LaunchOptions, LevelSkillAndReplayOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The text 2:0.1:1 has the right number of parts and fails on a value, while 2:1:1:1 has one
    // part too many; both get the same hint. In the last two cases the clash between options must
    // be reported, whether or not the named files exist.
    const Case refused[] = {
        {{"--level", "3"}, "--level needs --scene PlayingScene"},
        {{"--scene", "PlayingScene", "--level", "0"}, "--level needs a level number from 1"},
        {{"--scene", "PlayingScene", "--level", "-2"}, "(got '-2')"},
        {{"--upgrade", "2"}, "--upgrade only works with --level"},
        {{"--scene", "PlayingScene", "--level", "3", "--upgrade", "7"}, "from 0 to 6"},
        {{"--bot-skill", "expert"}, "--bot-skill only works with --autoplay"},
        {{"--autoplay", "--bot-skill", "pro"}, "(got 'pro')"},
        {{"--autoplay", "--bot-skill", "2:0.1:1"}, "AIM:REACTION:ITEMS"},
        {{"--autoplay", "--bot-skill", "2:1:1:1"}, "AIM:REACTION:ITEMS"},
        {{"--result-json"}, "--result-json only works with --autoplay"},
        {{"--replay", "/no/such.replay"}, "no such file"},
        {{"--replay", "x.replay", "--seed", "3"}, "--seed cannot go with it"},
        {{"--replay", "x", "--record", "y"}, "do not go together"},
    };
    for (const Case& c : refused) {
        app::LaunchRequest r = parse(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
    app::LaunchRequest r = parse({"--headless", "--autoplay", "--scene", "PlayingScene", "--level", "12", "--archer", "2",
                                  "--upgrade", "3", "--bot-skill", "3.5:2:0.5", "--result-json", "--record", "r.txt",
                                  "--data-dir", "/tmp/x", "--frames", "50"});
    // An accepted request carries -1, where the refused ones above carry 2.
    ASSERT_EQ(r.exitCode, -1) << r.message;
    EXPECT_EQ(r.level, 12);
    EXPECT_EQ(r.archer, 2);
    EXPECT_EQ(r.upgrade, 3);
    EXPECT_FLOAT_EQ(r.botSkill.aimError, 3.5f);
    // Reaction 2 gives gaps of 100 to 140 against the default 70 to 110 checked below: the window
    // moves up by 30 and stays 40 wide.
    EXPECT_EQ(r.botSkill.gapMin(), 100);
    EXPECT_EQ(r.botSkill.gapMax(), 140);
    // What a replay runs with: not where the files went, nor the frame count or the window choice.
    const std::vector<std::string> kept{"--autoplay", "--scene", "PlayingScene", "--level", "12", "--archer", "2",
                                        "--upgrade", "3", "--bot-skill", "3.5:2:0.5", "--result-json"};
    // Vector equality also fixes the order and the spelling, so 3.5:2:0.5 has to be kept as it was
    // typed.
    EXPECT_EQ(r.recordArgs, kept);
}

TEST(BotSkill, PresetsOrderFromNoviceToExpertAndTheDefaultIsTheOldBot) {
    std::string error;
    auto novice = content::parseBotSkill("novice", error), casual = content::parseBotSkill("casual", error),
         expert = content::parseBotSkill("expert", error);
    ASSERT_TRUE(novice && casual && expert);
    // Strict comparisons fix the order of the presets, not their numbers, so a preset can be
    // retuned as long as it keeps its place.
    EXPECT_GT(novice->aimError, casual->aimError);
    EXPECT_GT(casual->aimError, expert->aimError);
    EXPECT_GT(novice->gapMin(), expert->gapMin());
    EXPECT_LT(novice->itemUse, expert->itemUse);
    EXPECT_LT(expert->forceHigh, content::BotSkill{}.forceHigh);
    // The exact numbers pin the defaults: changing one of these in BotSkill fails here even if the
    // presets keep their order.
    const content::BotSkill old;
    EXPECT_EQ(old.gapMin(), 70);
    EXPECT_EQ(old.gapMax(), 110);
    EXPECT_EQ(old.forceLow, 0.97f);
}
