/*
 * Passes control between coroutines and the scheduler. A wait records in the current RoutineEntry
 * which coroutine to resume and the time or condition it waits for. When a nested routine ends its
 * parent continues directly, while an outermost one marks the entry finished. Exceptions are kept
 * in the entry too.
 */
#include "platform/time/Routine.h"

#include <exception>

#include "platform/log/Guard.h"
#include "platform/log/Log.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace game {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto cont = h.promise().continuation;
    RoutineEntry* e = Scheduler::currentEntry();
    // After a failure the parent is not resumed, so the whole chain ends here and the entry is
    // marked finished.
    if (cont && !(e && e->failed)) return cont;
    if (e) {
        e->finished = true;
        e->wait = WaitKind::None;
    }
    return std::noop_coroutine();
}

// The scheduler reports the failure once the resume returns, with the owner's name.
void Routine::promise_type::unhandled_exception() {
    RoutineEntry* e = Scheduler::currentEntry();
    if (e) {
        e->failed = true;
        e->error = std::current_exception();
        return;
    }
    guardCall("a routine run outside the scheduler", "a routine", [] { throw; });
}

bool RoutineHandle::await_ready() const noexcept {
    auto* s = Scheduler::current();
    return !id || !s || !s->running(id);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const noexcept {
    uint64_t target = id;
    detail::suspendCurrent(h, WaitKind::Predicate, 0, [target] {
        auto* s = Scheduler::current();
        return !s || !s->running(target);
    });
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    // The deadline is absolute: a 2.5 second wait begun at game time 10 ends at 12.5.
    detail::suspendCurrent(h, WaitKind::GameTime, Time::time() + seconds, {});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    detail::suspendCurrent(h, WaitKind::RealTime, Time::realtimeSinceStartup() + seconds, {});
}

namespace detail {
void suspendCurrent(std::coroutine_handle<> h, WaitKind kind, double until, std::function<bool()> pred) {
    RoutineEntry* e = Scheduler::currentEntry();
    if (!e) {
        Log::error("A routine waited outside the scheduler; it will not resume");
        return;
    }
    // h is the coroutine that waited, perhaps a nested one, so resuming leaf continues there and
    // not in the outermost routine.
    e->leaf = h;
    e->wait = kind;
    e->until = until;
    e->predicate = std::move(pred);
}
} // namespace detail

} // namespace game
