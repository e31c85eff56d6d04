#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Routine.h"

namespace game {

// Whoever owns routines and delayed calls (a component). The scheduler only needs its name,
// for the log line when one of them throws.
class RoutineOwner {
public:
    virtual std::string routineOwnerName() const = 0;

protected:
    ~RoutineOwner() = default;
};

struct RoutineEntry {
    uint64_t id = 0;
    const RoutineOwner* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    bool running = false; // being resumed right now
    bool finished = false;
    bool stopped = false;
    bool failed = false;
    std::exception_ptr error; // what the routine threw, reported by the scheduler
};

// Runs routines and named delayed calls. Each phase resumes over a snapshot: routines started
// during a pass have already run to their first wait and are resumed from the next pass on.
// Whatever a routine, a wait condition or a delayed call throws is logged with its owner's name;
// the routine stops, a repeating call keeps repeating. Owners stop their routines and cancel their
// calls before they go (the engine does it on destroy).
class Scheduler {
public:
    ~Scheduler();
    RoutineHandle start(const RoutineOwner* owner, Routine r);
    void stop(uint64_t id);
    void stopAll(const RoutineOwner* owner);
    bool running(uint64_t id) const;
    size_t count() const;

    void invoke(const RoutineOwner* owner, std::string name, double at, double repeat, std::function<void()> fn);
    void cancelInvoke(const RoutineOwner* owner, std::string_view name);
    void cancelAllInvokes(const RoutineOwner* owner);
    bool isInvoking(const RoutineOwner* owner, std::string_view name) const;

    // The scheduler of the engine that is running, or null.
    static Scheduler* current();

    // Phases of the frame.
    void afterFixedStep();
    void afterUpdate(double gameTime, double realTime);
    void endOfFrame();

    static RoutineEntry* currentEntry();

private:
    void resumeMatching(WaitKind kind, double gameTime, double realTime);
    void resume(RoutineEntry& e);
    void destroyEntry(RoutineEntry& e);
    void compact();
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 0;

    struct Invoke {
        const RoutineOwner* owner;
        std::string name;
        double at, repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<std::unique_ptr<Invoke>> invokes_;
};

} // namespace game
