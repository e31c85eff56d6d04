/*
 * Turns the command line into a LaunchRequest: either a run with its options, or an exit code with
 * a message. CLI11 first sorts the words into flags and raw strings; then the values are checked
 * by hand, and the first fault ends the parse with code 2. A replay goes through the same parser a
 * second time, now with the options kept in its file. The level, archer and upgrade only travel in
 * the request until applyLevelStart writes them to the store.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "app/Replay.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/ArcherCard.h"
#include "progression/CardSelection.h"
#include "progression/PlayerLevel.h"

namespace game::app {

namespace {

// Whole decimal digits only: no sign, no spaces, no trailing text, no overflow.
template <typename T> bool parseCount(const std::string& text, T& out) {
    // For a signed target from_chars would accept a leading minus, so the first character has to
    // be a digit before it is called.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: "12x" parses as 12 without an error but stops at the x, and a number
    // too large for T reads to the end but sets ec.
    return ec == std::errc{} && end == text.data() + text.size();
}

// Any code of 0 or more tells the launcher to print the message and exit; the other fields keep
// their defaults.
LaunchRequest stop(int code, std::string why) {
    LaunchRequest r;
    r.exitCode = code;
    r.message = std::move(why);
    return r;
}
LaunchRequest refuse(std::string why) { return stop(2, std::move(why)); }

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM", local time, every field its full width of digits.
std::optional<double> parseDate(const std::string& text) {
    // The two lengths are those of the two accepted forms, and they keep every fixed index used
    // below inside the text.
    if (text.size() != 10 && text.size() != 16) return std::nullopt;
    auto field = [&](size_t at, size_t width, int& out) {
        // from_chars alone would take "-1" or stop early at "1-", so each character of the field
        // is checked first.
        for (size_t i = at; i < at + width; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return std::from_chars(text.data() + at, text.data() + at + width, out).ec == std::errc{};
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!field(0, 4, y) || text[4] != '-' || !field(5, 2, mo) || text[7] != '-' || !field(8, 2, d)) return std::nullopt;
    // A date without a time skips this, leaving h and mi at 0: midnight.
    if (text.size() == 16 && (text[10] != 'T' || !field(11, 2, h) || text[13] != ':' || !field(14, 2, mi)))
        return std::nullopt;
    // Up to here only the shape is checked: a month of 13 still reaches localEpoch, whose result
    // is handed on as it is.
    return DateTime::localEpoch(y, mo, d, h, mi);
}

// The options a replay of this run needs: all but where the files go, the window choice and
// the frame count (the file has the frames the run played).
std::vector<std::string> argsForReplay(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    // Starts at 1 to leave out the program name; replayRequest puts one back.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") continue;
        bool dropped = false;
        // An option can come as two words or as one with "=". So "--seed 7 --frames 60
        // --record=run.txt" keeps just "--seed 7": "--frames" takes the 60 with it, while
        // "--record=run.txt" goes alone.
        for (const char* name : {"--record", "--data-dir", "--screenshot", "--frames"}) {
            if (a == name) {
                ++i; // its value follows
                dropped = true;
            } else if (a.rfind(std::string(name) + "=", 0) == 0) {
                dropped = true;
            }
        }
        if (!dropped) out.push_back(a);
    }
    return out;
}

} // namespace

void applyLevelStart(const LaunchRequest& req) {
    // Level 0 means no --level was given, and then the stored progress stays untouched.
    if (req.level <= 0) return;
    PlayerLevel::set(float(req.level));
    if (req.archer >= 0) {
        CardSelection::addUnlocked(req.archer);
        Prefs::setInt(CardSelection::changePlayerKey, req.archer);
    }
    if (req.upgrade >= 0) {
        // The upgrade belongs to the archer this run plays: the one from the command line, else
        // the stored choice, else card 0. With archer 4 stored, "--level 3 --upgrade 2" sets card
        // 4 to upgrade 2.
        const int id = req.archer >= 0 ? req.archer : Prefs::getInt(CardSelection::changePlayerKey, 0);
        Prefs::setInt(ArcherCard::levelKey(id), req.upgrade);
    }
    Prefs::save();
}

namespace {

// Declared ahead because replayRequest and parseOnce call each other.
LaunchRequest parseOnce(const std::vector<std::string>& args);

// --replay: the file's options, with this command line's folders; always headless.
LaunchRequest replayRequest(const std::string& file, const std::string& dataDir, const std::string& screenshot) {
    std::string error;
    std::shared_ptr<InputRecording> rec = loadRecording(file, error);
    if (!rec) return refuse(error);
    // parseOnce skips its first word as the program name, and the recorded options were stored
    // without one.
    std::vector<std::string> args{"stickarchers"};
    args.insert(args.end(), rec->args.begin(), rec->args.end());
    for (const char* banned : {"--record", "--replay"})
        if (std::find(args.begin(), args.end(), banned) != args.end())
            return refuse(fmt::format("--replay {}: the file's options hold {}", file, banned));
    // argsForReplay took --headless and --frames out when recording, so they are added here, the
    // count being the number of frames the run really played.
    args.push_back("--headless");
    args.insert(args.end(), {"--frames", std::to_string(rec->frames)});
    if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
    if (!screenshot.empty()) args.insert(args.end(), {"--screenshot", screenshot});
    // The file's options pass the same checks as typed ones, so a value that is out of range stops
    // the replay too.
    LaunchRequest req = parseOnce(args);
    if (req.exitCode >= 0) {
        // Refusals get the file's name in front, since the faulty option is not one the player
        // typed; help (code 0) keeps its plain text.
        if (req.exitCode == 2) req.message = fmt::format("--replay {}: {}", file, req.message);
        return req;
    }
    req.replay = rec;
    req.replayFile = file;
    return req;
}

// Works in two steps: CLI11 fills the strings and flags, then the checks below run in order. Some
// rely on earlier ones, so keep that order when adding options.
LaunchRequest parseOnce(const std::vector<std::string>& args) {
    CLI::App app{"Stick Archers"};
    LaunchRequest req;
    RunOptions& opts = req.opts;
    // Read as text, not as numbers, so that parseCount and parseDate decide what is valid and the
    // messages can quote what was typed.
    std::string frames, seed, date;
    app.add_flag("--headless", opts.headless, "Run without a window");
    app.add_option("--frames", frames, "Stop after this many frames (0 or more)");
    app.add_option("--seed", seed, "Seed of the random source (0 or more)");
    app.add_option("--scene", opts.scene, "Scene to start in (default: the first one)");
    app.add_option("--screenshot", opts.screenshot, "Write the last frame as PNG into an existing folder");
    app.add_option("--data-dir", opts.dataDir, "Folder for saved data");
    app.add_option("--date", date, "Start the clock at this local date: YYYY-MM-DD or YYYY-MM-DDTHH:MM");
    app.add_flag("--autoplay", req.autoplay, "A demo bot plays the player's side");
    app.add_flag("--hold-fire", req.holdFire, "With --autoplay: the bot never shoots, so the match is lost");
    app.add_flag("--dev-keys", req.devKeys, "In a match F1 kills the bosses, F2 the regular enemies, F12 reloads");
    std::string level, archer, upgrade, skill, replay;
    app.add_option("--level", level, "With --scene PlayingScene: play this level once (1 or more), then stop");
    app.add_option("--archer", archer, "With --level: the archer to play (its card number)");
    app.add_option("--upgrade", upgrade, "With --level: the archer's upgrade level (0-6)");
    app.add_flag("--result-json", req.resultJson, "With --autoplay: print the result also as one JSON line");
    app.add_option("--bot-skill", skill, "With --autoplay: novice, casual, expert or AIM:REACTION:ITEMS");
    app.add_option("--record", req.recordFile, "Write what the run needs to be replayed into this file");
    app.add_option("--replay", replay, "Play a recorded run again, headless (with --data-dir, --screenshot only)");
    // CLI11 wants argv-style input in reverse order.
    std::vector<std::string> rest(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        // CallForHelp is itself a ParseError, so its handler must stay first, or --help would end
        // as an error with code 2.
        app.parse(rest);
    } catch (const CLI::CallForHelp&) {
        return stop(0, app.help());
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
    // count() tells a missing option from one given with an empty value: the first keeps the
    // default in opts, the second is refused.
    if (app.count("--frames")) {
        if (!parseCount(frames, opts.frames))
            return refuse(fmt::format("--frames needs a whole number of frames, 0 or more (got '{}')", frames));
    }
    if (app.count("--seed")) {
        if (!parseCount(seed, opts.seed))
            return refuse(fmt::format("--seed needs a whole number from 0 to {} (got '{}')",
                                      std::numeric_limits<uint64_t>::max(), seed));
    }
    if (app.count("--date")) {
        opts.startEpoch = parseDate(date);
        if (!opts.startEpoch)
            return refuse(fmt::format("--date needs a calendar date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1970 on (got '{}')", date));
    }
    if (app.count("--scene") && opts.scene.empty())
        return refuse("--scene needs a scene name; leave it out to start in the first scene");
    if (app.count("--screenshot") && opts.screenshot.empty())
        return refuse("--screenshot needs a file name; leave it out to take no picture");
    if (app.count("--data-dir")) {
        // An empty value would fall back to the player's real folder, the one a test must not touch.
        if (opts.dataDir.empty()) return refuse("--data-dir needs a folder; leave it out to use the usual one");
        // With an error code these calls do not throw. A folder that does not exist yet passes; an
        // existing path that is no folder is refused.
        std::error_code ec;
        if (std::filesystem::exists(opts.dataDir, ec) && !std::filesystem::is_directory(opts.dataDir, ec))
            return refuse(fmt::format("--data-dir {} is a file, not a folder", opts.dataDir));
    }
    if (req.holdFire && !req.autoplay) return refuse("--hold-fire only works with --autoplay: it tells the demo bot not to shoot");
    if (app.count("--level")) {
        // The level is later stored through a float, which holds whole numbers exactly well beyond
        // the 1000000 allowed here.
        if (!parseCount(level, req.level) || req.level < 1 || req.level > 1'000'000)
            return refuse(fmt::format("--level needs a level number from 1 to 1000000 (got '{}')", level));
        if (opts.scene != "PlayingScene") return refuse("--level needs --scene PlayingScene: it starts that match directly");
    }
    if (app.count("--archer")) {
        // req.level is above 0 only after the --level check has passed, so this test and the one
        // for --upgrade have to follow it.
        if (!req.level) return refuse("--archer only works with --level");
        // Since parseCount refuses a sign, nobody can type the -1 that stands for "as stored".
        if (!parseCount(archer, req.archer) || req.archer > 63)
            return refuse(fmt::format("--archer needs an archer's card number from 0 (got '{}')", archer));
    }
    if (app.count("--upgrade")) {
        if (!req.level) return refuse("--upgrade only works with --level");
        if (!parseCount(upgrade, req.upgrade) || req.upgrade > ArcherCard::maxLevel)
            return refuse(fmt::format("--upgrade needs an upgrade level from 0 to {} (got '{}')", ArcherCard::maxLevel, upgrade));
    }
    if (app.count("--bot-skill")) {
        if (!req.autoplay) return refuse("--bot-skill only works with --autoplay: it sets how well the demo bot plays");
        std::string why;
        // The skill's format is judged by parseBotSkill, which also supplies the text of the
        // refusal.
        auto s = content::parseBotSkill(skill, why);
        if (!s) return refuse(why);
        req.botSkill = *s;
    }
    if (req.resultJson && !req.autoplay) return refuse("--result-json only works with --autoplay: the bot reports the match");
    if (app.count("--record") && req.recordFile.empty()) return refuse("--record needs a file name");
    if (app.count("--replay")) {
        if (replay.empty()) return refuse("--replay needs a file name");
        if (app.count("--record")) return refuse("--replay and --record do not go together");
        // Flags are options to CLI11 too, so even --headless is refused beside --replay, although
        // a replay runs headless anyway.
        for (const auto* o : app.get_options())
            if (o->count() && o->get_name() != "--replay" && o->get_name() != "--data-dir" && o->get_name() != "--screenshot" &&
                o->get_name() != "--help")
                return refuse(fmt::format("--replay takes the run's options from its file; {} cannot go with it "
                                          "(only --data-dir and --screenshot)", o->get_name()));
        // What was parsed so far is dropped except these two values; the request returned is built
        // from the file's options.
        return replayRequest(replay, opts.dataDir, opts.screenshot);
    }
    // Taken from the words as typed, not from the parsed values, so that a replay can parse them
    // again.
    if (!req.recordFile.empty()) req.recordArgs = argsForReplay(args);
    // Comes last, once all of opts is filled in; an empty text means the options are accepted.
    if (std::string bad = checkRunOptions(opts); !bad.empty()) return refuse(bad);
    return req;
}

} // namespace

LaunchRequest parseLaunchOptions(const std::vector<std::string>& args) { return parseOnce(args); }

} // namespace game::app
