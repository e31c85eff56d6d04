#include "platform/time/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Scheduler.h"

namespace game {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto cont = h.promise().continuation;
    RoutineEntry* e = Scheduler::currentEntry();
    if (cont && !(e && e->failed)) return cont;
    if (e) {
        e->finished = true;
        e->wait = WaitKind::None;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    RoutineEntry* e = Scheduler::currentEntry();
    if (e) e->failed = true;
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::error("Routine failed: {}", ex.what());
    } catch (...) {
        Log::error("Routine failed with an unknown error");
    }
}

bool RoutineHandle::await_ready() const noexcept {
    auto* e = Engine::currentOrNull();
    return !id || !e || !e->scheduler().running(id);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const noexcept {
    uint64_t target = id;
    detail::suspendCurrent(h, WaitKind::Predicate, 0, [target] {
        auto* e = Engine::currentOrNull();
        return !e || !e->scheduler().running(target);
    });
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    detail::suspendCurrent(h, WaitKind::GameTime, Engine::current().time().time + seconds, {});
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
    e->leaf = h;
    e->wait = kind;
    e->until = until;
    e->predicate = std::move(pred);
}
} // namespace detail

} // namespace game
