/*
 * Sends each log line to the live captures and then, unless the console is off, to a spdlog logger
 * on stderr. One shared state holds the capture list, the console switch and the logger, and its
 * mutex guards them. Each capture locks its own lines separately, so they can be read while other
 * threads log.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace game {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> logger;
    bool console = true;
};

LogState& state() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState s;
    return s;
}

spdlog::logger& logger() {
    auto& s = state();
    // Created once and kept, because spdlog throws when a logger name is registered twice. The
    // caller must hold the state mutex.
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
    // Captures come before the console check, so quiet mode doesn't starve them. Locks are taken
    // in the order state, then capture.
    for (auto* c : s.captures) c->push(level, msg);
    if (!s.console) return;
    switch (level) {
    // Passing the message as an argument keeps braces in its text from being parsed as a format.
    case LogLevel::Info: logger().info("{}", msg); break;
    case LogLevel::Warning: logger().warn("{}", msg); break;
    case LogLevel::Error: logger().error("{}", msg); break;
    }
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
    // Waits for a write in progress, so no write can reach a destroyed capture.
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

// Takes no lock itself: count does, and the mutex is not recursive.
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
