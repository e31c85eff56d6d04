#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace game {

class Component;

struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    ObjectId ownerId;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    bool running = false; // being resumed right now
    bool finished = false;
    bool stopped = false;
    bool failed = false;
};

// Runs routines and named delayed calls. Each phase resumes over a snapshot: routines started
// during a pass have already run to their first wait and are resumed from the next pass on.
class Scheduler {
public:
    ~Scheduler();
    RoutineHandle start(Component* owner, Routine r);
    void stop(uint64_t id);
    void stopAll(const Component* owner);
    bool running(uint64_t id) const;
    size_t count() const;

    void invoke(Component* owner, std::string name, double at, double repeat, std::function<void()> fn);
    void cancelInvoke(const Component* owner, std::string_view name);
    void cancelAllInvokes(const Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;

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
        Component* owner;
        ObjectId ownerId;
        std::string name;
        double at, repeat;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<std::unique_ptr<Invoke>> invokes_;
};

} // namespace game
