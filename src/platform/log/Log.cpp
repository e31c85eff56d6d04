/*
 * Sends each log message to the live captures, the optional log file and the console, in that
 * order. One shared state holds all three targets, and its mutex covers both writing and changing
 * them. A capture adds itself to that state when built and removes itself when destroyed, and has
 * a second mutex for its own lines. Writing takes the shared mutex first and the capture's second,
 * so code holding a capture's mutex must not log.
 */
#include "platform/log/Log.h"
#include "platform/log/LogFile.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace game {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::logger> file;
    bool console = true;
    LogLevel consoleLowest = LogLevel::Info;
};

spdlog::level::level_enum levelOf(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

LogState& state() {
    static LogState s;
    return s;
}

// Built on first use and then kept, since spdlog refuses a second logger of the same name. The
// caller must hold the state mutex.
spdlog::logger& logger() {
    auto& s = state();
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("game");
        s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
    return *s.logger;
}

} // namespace

void Log::write(LogLevel level, std::string_view msg) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Captures and the file come before the console checks, so quiet mode and the console level
    // don't affect them.
    for (auto* c : s.captures) c->push(level, msg);
    if (s.file) s.file->log(levelOf(level), "{}", msg);
    if (!s.console || level < s.consoleLowest) return;
    // The message is passed as an argument, so braces in it are not read as a format.
    logger().log(levelOf(level), "{}", msg);
}

void LogOutput::setConsoleLevel(LogLevel lowest) {
    std::lock_guard lock(state().mutex);
    state().consoleLowest = lowest;
}

// An empty path turns file logging off and returns false. If opening fails, the previous file
// stays in use.
bool LogOutput::setFile(const std::string& path) {
    std::shared_ptr<spdlog::logger> file;
    if (!path.empty()) {
        try {
            // The false means append, so earlier contents are kept.
            auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
            file = std::make_shared<spdlog::logger>("game-file", sink);
            file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
            file->flush_on(spdlog::level::info);
        } catch (const spdlog::spdlog_ex& e) {
            // This must run before the lock below is taken: write() locks the same non-recursive
            // mutex.
            Log::warning("Log file {} cannot be written ({}); the log stays on the console", path, e.what());
            return false;
        }
    }
    std::lock_guard lock(state().mutex);
    state().file = std::move(file);
    return !path.empty();
}

void Log::setConsoleEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().console = on;
}

LogCapture::LogCapture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    auto& c = state().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::push(LogLevel level, std::string_view msg) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(msg)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock here because count() locks mutex_ itself.
bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace game
