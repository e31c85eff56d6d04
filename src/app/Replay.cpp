/*
 * Records a run so that it can be played again, and plays it back. Both sides chain onto the run's
 * hooks and work in beforeFrame: the recorder stamps input, screen sizes, notices and clock times
 * with the frame number, and the replayer hands them out again at that number. Checksums of the
 * data files and of the starting save go into the recording, and replayMismatch compares them with
 * the present ones. The hooks hold a pointer to their recorder or replayer, which therefore has to
 * outlive the run.
 */
#include "app/Replay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PreferenceStore.h"

namespace game::app {

namespace fs = std::filesystem;

namespace {
std::optional<std::string> readFile(const fs::path& p, uintmax_t cap) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    // On an error file_size returns the largest possible value, so the file is refused either way.
    if (fs::file_size(p, ec) > cap || ec) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    // An empty file puts s into a failed state because nothing was inserted, but str() still works
    // and gives an empty text, not nullopt.
    s << in.rdbuf();
    return s.str();
}
// 64 times 2^20 bytes, the 64 MB that loadRecording names in its message.
constexpr uintmax_t kMaxRecording = 64u << 20;
} // namespace

std::string fileChecksum(const std::string& path) {
    // The cast comes before the shift because 1 << 32 does not fit a 32-bit int. An empty file is
    // still hashed; an empty result stands for a failed read.
    auto bytes = readFile(path, uintmax_t(1) << 32);
    return bytes ? hex64(fnv1a64(*bytes)) : std::string();
}

std::vector<std::pair<std::string, std::string>> dataChecksums() {
    std::vector<std::pair<std::string, std::string>> out;
    // A file that cannot be found or read is left out without an error; replayMismatch then
    // reports it as gone if the recording has it.
    for (const char* folder : {"data", "data/aspects"})
        for (const std::string& name : Resources::list(folder, ".json"))
            if (auto p = Resources::resolve(name))
                if (auto bytes = readFile(*p, uintmax_t(64) << 20)) out.emplace_back(name, hex64(fnv1a64(*bytes)));
    return out;
}

std::string saveChecksum(const std::string& dataDir) {
    if (dataDir.empty()) return "none";
    const fs::path file = fs::path(dataDir) / Prefs::fileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return "none";
    std::string sum = fileChecksum(file.string());
    // A save that exists but cannot be read gets its own word, so it is not taken for a new game.
    return sum.empty() ? "unreadable" : sum;
}

std::string replayMismatch(const InputRecording& rec, const std::vector<std::pair<std::string, std::string>>& data,
                           const std::string& save) {
    std::vector<std::string> changed;
    // One pass finds files gone or changed, the next finds new ones. With a and b recorded, and
    // now a different b and a c, the list reads "a (gone), b, c (new)".
    for (const auto& recorded : rec.data) {
        const std::string& name = recorded.first;
        auto it = std::find_if(data.begin(), data.end(), [&](const auto& d) { return d.first == name; });
        if (it == data.end()) changed.push_back(name + " (gone)");
        else if (it->second != recorded.second) changed.push_back(name);
    }
    for (const auto& now : data) {
        const std::string& name = now.first;
        if (std::none_of(rec.data.begin(), rec.data.end(), [&](const auto& d) { return d.first == name; }))
            changed.push_back(name + " (new)");
    }
    if (!changed.empty()) {
        std::string list;
        for (const auto& c : changed) list += (list.empty() ? "" : ", ") + c;
        return fmt::format("The game's data changed since the run was recorded ({}): the replay would not be that run", list);
    }
    // Reached only when the data files match, so a data change is reported before a differing
    // save.
    if (save != rec.save)
        return rec.save == "none"
                   ? "The run was recorded from a new game, but the data folder holds a save: replay it with a new --data-dir"
                   : "The data folder's save is not the one the run started from: replay it with a copy of that folder";
    return {};
}

RunRecorder::RunRecorder(std::vector<std::string> args, bool window, const std::string& dataDir,
                         std::optional<double> startEpoch) {
    rec_.args = std::move(args);
    rec_.window = window;
    // The checksum has to be taken before the run starts, because the game may write its save
    // while it plays.
    rec_.save = saveChecksum(dataDir);
    rec_.data = dataChecksums();
    // Only a window run gets a recorded clock. Its two start values also go into the file, so the
    // replayer can build the same FrameClock: with starts 100 and 5000, a time of 102.5 gives wall
    // time 5002.5.
    if (window) {
        SystemClock sys;
        rec_.clockStart = sys.seconds();
        rec_.wallStart = startEpoch ? *startEpoch : sys.wallSeconds();
        clock_ = std::make_shared<FrameClock>(rec_.clockStart, rec_.wallStart);
    }
}

void RunRecorder::wrap(RunHooks& hooks) {
    if (clock_) hooks.clock = clock_;
    auto setup = hooks.setup;
    hooks.setup = [this, setup](Engine& e, const RunOptions& o) {
        if (setup) setup(e, o);
        // listening_ starts out true, so events that arrive between setup and the first frame are
        // kept for that frame.
        e.input().onEvent = [this](const Input::Pending& ev) {
            if (listening_) batch_.push_back(ev);
        };
    };
    auto before = hooks.beforeFrame;
    hooks.beforeFrame = [this, before](Engine& e, int f) {
        // What came in since the last frame ended is the platform's: it belongs to this frame.
        listening_ = false;
        for (const auto& ev : batch_) rec_.events.push_back({f, ev});
        batch_.clear();
        // Sizes are stored only when they change; the zeros in the last values make the first real
        // size count as a change.
        if (Screen::width() != lastW_ || Screen::height() != lastH_ || Screen::dpi() != lastDpi_) {
            lastW_ = Screen::width(), lastH_ = Screen::height(), lastDpi_ = Screen::dpi();
            rec_.screens.push_back({f, lastW_, lastH_, lastDpi_});
        }
        // The kind is stored as a number: 0 for Pause, 1 for anything else, which the replayer
        // posts as focus.
        if (rec_.window)
            for (const AppNotice& n : e.appState().notices) rec_.notices.push_back({f, n.kind == AppNotice::Pause ? 0 : 1, n.value});
        if (clock_) {
            // The clock moves only here, before the earlier hook runs, so that hook already sees
            // the new frame's time.
            clock_->set(SystemClock().seconds());
            rec_.times.emplace_back(f, clock_->seconds());
        }
        if (before) before(e, f);
    };
    auto after = hooks.afterFrame;
    hooks.afterFrame = [this, after](Engine& e, int f) {
        if (after) after(e, f); // the bots' input: made again by the replay
        listening_ = true;
    };
}

bool RunRecorder::write(const std::string& path, int frames, std::string& error) {
    rec_.frames = frames;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << rec_.text();
    // Closing flushes what is still buffered, so the test after it catches a failed open, a failed
    // write and a full disk alike.
    out.close();
    if (!out) {
        error = fmt::format("The replay file {} could not be written", path);
        return false;
    }
    return true;
}

void RunReplayer::wrap(RunHooks& hooks) {
    if (rec_->window) {
        clock_ = std::make_shared<FrameClock>(rec_->clockStart, rec_->wallStart);
        hooks.clock = clock_;
    }
    auto before = hooks.beforeFrame;
    hooks.beforeFrame = [this, before](Engine& e, int f) {
        const InputRecording& r = *rec_;
        // Each list has its own index that only moves forward, so entries must be in frame order.
        // "<= f" also hands out entries whose frame has already passed.
        for (; screen_ < r.screens.size() && r.screens[screen_].frame <= f; ++screen_)
            Screen::set(r.screens[screen_].width, r.screens[screen_].height, r.screens[screen_].dpi);
        for (; notice_ < r.notices.size() && r.notices[notice_].frame <= f; ++notice_)
            r.notices[notice_].kind == 0 ? Application::postPause(r.notices[notice_].value)
                                         : Application::postFocus(r.notices[notice_].value);
        if (clock_) {
            // Older times are skipped and an exact match sets the clock. A frame without an entry
            // moves it on by a sixtieth of a second, from 10.0 to about 10.017, so time does not
            // stand still.
            for (; time_ < r.times.size() && r.times[time_].first < f; ++time_) {}
            if (time_ < r.times.size() && r.times[time_].first == f) clock_->set(r.times[time_].second);
            else clock_->set(clock_->seconds() + 1.0 / 60.0);
        }
        // Events are pushed after size, notices and clock are set, and before the earlier hook,
        // which can then already find them.
        for (; event_ < r.events.size() && r.events[event_].frame <= f; ++event_) e.input().pushEvent(r.events[event_].event);
        if (before) before(e, f);
    };
}

std::shared_ptr<InputRecording> loadRecording(const std::string& path, std::string& error) {
    auto text = readFile(path, kMaxRecording);
    if (!text) {
        error = fmt::format("--replay {}: no such file, or not a readable file of at most 64 MB", path);
        return nullptr;
    }
    std::string why;
    // The parser's reason goes into the message, so a damaged file reads differently from a
    // missing one.
    auto rec = InputRecording::parse(*text, why);
    if (!rec) {
        error = fmt::format("--replay {} cannot be read: {}", path, why);
        return nullptr;
    }
    return std::make_shared<InputRecording>(std::move(*rec));
}

} // namespace game::app
