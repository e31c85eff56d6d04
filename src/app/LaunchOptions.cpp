#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

#include "platform/time/Time.h"

namespace game::app {

namespace {

// Whole decimal digits only: no sign, no spaces, no trailing text, no overflow.
template <typename T> bool parseCount(const std::string& text, T& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

LaunchRequest refuse(std::string why) { return {RunOptions{}, 2, std::move(why)}; }

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM", local time, every field its full width of digits.
std::optional<double> parseDate(const std::string& text) {
    if (text.size() != 10 && text.size() != 16) return std::nullopt;
    auto field = [&](size_t at, size_t width, int& out) {
        for (size_t i = at; i < at + width; ++i)
            if (text[i] < '0' || text[i] > '9') return false;
        return std::from_chars(text.data() + at, text.data() + at + width, out).ec == std::errc{};
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!field(0, 4, y) || text[4] != '-' || !field(5, 2, mo) || text[7] != '-' || !field(8, 2, d)) return std::nullopt;
    if (text.size() == 16 && (text[10] != 'T' || !field(11, 2, h) || text[13] != ':' || !field(14, 2, mi)))
        return std::nullopt;
    return DateTime::localEpoch(y, mo, d, h, mi);
}

} // namespace

LaunchRequest parseLaunchOptions(const std::vector<std::string>& args) {
    CLI::App app{"Stick Archers"};
    LaunchRequest req;
    RunOptions& opts = req.opts;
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
    // CLI11 wants argv-style input in reverse order.
    std::vector<std::string> rest(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    try {
        app.parse(rest);
    } catch (const CLI::CallForHelp&) {
        return {RunOptions{}, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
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
        std::error_code ec;
        if (std::filesystem::exists(opts.dataDir, ec) && !std::filesystem::is_directory(opts.dataDir, ec))
            return refuse(fmt::format("--data-dir {} is a file, not a folder", opts.dataDir));
    }
    if (req.holdFire && !req.autoplay) return refuse("--hold-fire only works with --autoplay: it tells the demo bot not to shoot");
    if (std::string bad = checkRunOptions(opts); !bad.empty()) return refuse(bad);
    return req;
}

} // namespace game::app
