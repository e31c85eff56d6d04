/*
 * Answers time queries from one file-wide pointer to the bound engine's context, and converts
 * between epoch seconds and local calendar fields. Frame values are read from the bound state,
 * while real time and wall time ask the clock at each call. The calendar half needs no engine and
 * leaves the zone rules to the C library.
 */
#include "platform/time/Time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace game {

namespace {
const TimeContext* context = nullptr;

const TimeState& ts() {
    // Defaults stand in when nothing is bound: times read 0, but timeScale reads 1 and
    // fixedDeltaTime 1/60.
    static const TimeState stopped{};
    return context ? *context->state : stopped;
}
} // namespace

// Only the pointer is kept, so the context must outlive its binding; null unbinds it.
void Time::bind(const TimeContext* c) { context = c; }
const TimeContext* Time::bound() { return context; }

float Time::deltaTime() { return ts().deltaTime; }
float Time::unscaledDeltaTime() { return ts().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return ts().fixedDeltaTime; }
double Time::time() { return ts().time; }
double Time::unscaledTime() { return ts().unscaledTime; }
double Time::fixedTime() { return ts().fixedTime; }
double Time::realtimeSinceStartup() { return context ? context->clock->seconds() - context->state->startSeconds : 0.0; }
float Time::timeScale() { return ts().timeScale; }
void Time::setTimeScale(float s) {
    if (!context) {
        Log::warning("Time scale set with no engine running; ignored");
        return;
    }
    // Negative, NaN and infinite scales all become 0, which pauses game time.
    context->state->timeScale = std::isfinite(s) && s > 0 ? s : 0.f;
}
uint64_t Time::frameCount() { return ts().frameCount; }
bool Time::inFixedStep() { return ts().inFixedStep; }
double Time::nowEpoch() {
    if (context) return context->clock->wallSeconds();
    return SystemClock().wallSeconds();
}
DateTime Time::now() { return DateTime::fromEpoch(nowEpoch()); }

DateTime DateTime::fromEpoch(double epochSeconds) {
    // Floor, not truncation, keeps moments before 1970 in the right second: -0.5 gives -1, not 0.
    std::time_t t = static_cast<std::time_t>(std::floor(epochSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    d.epochSeconds = epochSeconds;
    return d;
}

long long DateTime::dayNumber() const {
    // Days since 1970-01-01 of the local calendar date (proleptic Gregorian).
    long long y = year - (month <= 2 ? 1 : 0);
    // Years start in March here, so a leap day comes last. For 1970-01-01, y = 1969, era = 4, yoe
    // = 369, doy = 306 and doe = 135080; 584388 + 135080 - 719468 = 0.
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<double> DateTime::localEpoch(int year, int month, int day, int hour, int minute) {
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table allows 29 days in February, so common years are refused here. mktime would
    // otherwise roll the date into March.
    if (day > monthDays[month - 1] || (month == 2 && day == 29 && !leap)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1; // the zone's own rule for that date
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(t);
}

std::string DateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

} // namespace game
