#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class Clock;
class Scheduler;
struct TimeState;

// The running engine's clock, frame timing and routines, bound by that engine while it lives.
struct TimeContext {
    TimeState* state = nullptr;
    Clock* clock = nullptr;
    Scheduler* scheduler = nullptr;
};

// Local calendar time, as the daily features read it.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4; // 0 = Sunday
    int dayOfYear = 1; // 1..366
    double epochSeconds = 0;
    static DateTime fromEpoch(double epochSeconds); // local time zone
    // Days since 1970-01-01 of this local date (for day-difference checks).
    long long dayNumber() const;
    std::string toString() const; // "yyyy-MM-dd HH:mm:ss"
    // Seconds since the epoch of a local date and time, or nothing when the fields name no
    // moment (month 13, 30 February, hour 24, a year outside 1970..9999).
    static std::optional<double> localEpoch(int year, int month, int day, int hour = 0, int minute = 0);
};

// Frame timing. Game time (time, deltaTime) scales with timeScale; 0 pauses it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();              // game seconds since start
    static double unscaledTime();      // frame-start real seconds since start
    static double fixedTime();
    static double realtimeSinceStartup(); // read from the clock now
    static float timeScale();
    static void setTimeScale(float s);
    static uint64_t frameCount();
    static bool inFixedStep();
    static DateTime now();
    static double nowEpoch();

    // With nothing bound (no engine) reads give a stopped clock and writes are ignored.
    static void bind(const TimeContext* context);
    static const TimeContext* bound();
};

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 1.f / 60.f;
    float maximumDeltaTime = 1.f / 3.f; // a long stall counts as this much
    int maxFixedStepsPerFrame = 8;      // the rest of a backlog is dropped
    double time = 0, unscaledTime = 0, fixedTime = 0, fixedAccumulator = 0;
    double startSeconds = 0, lastSeconds = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

} // namespace game
