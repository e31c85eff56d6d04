#pragma once
#include <chrono>
#include <ctime>

namespace game {

// The engine's only source of time, injected so headless runs are exact.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since some fixed start.
    virtual double seconds() = 0;
    // Wall-clock time as seconds since the Unix epoch.
    virtual double wallSeconds() = 0;
};

class SystemClock final : public Clock {
public:
    double seconds() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    double wallSeconds() override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
};

// The system clock with its calendar moved to start at a chosen moment: a window run that
// steps through days keeps real frame timing.
class ShiftedClock final : public Clock {
public:
    explicit ShiftedClock(double wallStart) : shift_(wallStart - SystemClock().wallSeconds()) {}
    double seconds() override { return system_.seconds(); }
    double wallSeconds() override { return system_.wallSeconds() + shift_; }

private:
    SystemClock system_;
    double shift_;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double wallStart = 1798761600.0 /* 2027-01-01 00:00 UTC */) : wall_(wallStart) {}
    double seconds() override { return now_; }
    double wallSeconds() override { return wall_ + now_; }
    void advance(double s) { now_ += s; }
    void setWall(double epochSeconds) { wall_ = epochSeconds - now_; }

private:
    double now_ = 0;
    double wall_;
};

} // namespace game
