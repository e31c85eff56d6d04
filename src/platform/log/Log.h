#pragma once
#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class LogLevel { Info, Warning, Error };

// The game's one logging entry point; spdlog does the writing.
class Log {
public:
    static void info(std::string_view msg) { write(LogLevel::Info, msg); }
    static void warning(std::string_view msg) { write(LogLevel::Warning, msg); }
    static void error(std::string_view msg) { write(LogLevel::Error, msg); }
    template <typename... A> static void info(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void warning(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void error(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static void write(LogLevel level, std::string_view msg);
    // Quiet mode keeps console output down in tests and benchmarks; captures still see all.
    static void setConsoleEnabled(bool on);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives (tests assert on these).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

private:
    friend class Log;
    void push(LogLevel level, std::string_view msg);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace game
