/*
 * Drives coroutine routines and named delayed calls through the phases of a frame. A started
 * routine runs at once to its first wait; after that a phase resumes it when the wait it recorded
 * is due. Ending a routine takes two steps: its coroutine frame is destroyed, while the entry
 * stays in the list until compact() removes it, because the passes walk that list by index.
 * Delayed calls are likewise cancelled by a flag and erased only after the loop in afterUpdate().
 */
#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/log/Guard.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace game {

namespace {
// The entry being resumed on this thread. resume() saves and restores it, so a routine that starts
// another one becomes current again afterwards.
thread_local RoutineEntry* activeEntry = nullptr;
}

RoutineEntry* Scheduler::currentEntry() { return activeEntry; }

Scheduler* Scheduler::current() {
    const TimeContext* c = Time::bound();
    return c ? c->scheduler : nullptr;
}

namespace {
// The name is built when the returned callable runs, so a non-null owner must still be alive then.
auto ownerName(const RoutineOwner* owner) {
    return [owner] { return owner ? owner->routineOwnerName() : std::string("a routine's owner"); };
}
} // namespace

Scheduler::~Scheduler() {
    for (auto& e : entries_) destroyEntry(*e);
}

RoutineHandle Scheduler::start(const RoutineOwner* owner, Routine r) {
    auto e = std::make_unique<RoutineEntry>();
    e->id = ++nextId_;
    e->owner = owner;
    e->root = r.release();
    e->leaf = e->root;
    RoutineEntry* raw = e.get();
    // Listed before its first resume, so the routine can already be found by id while it runs. The
    // raw pointer survives growth of the vector because each entry has its own heap allocation.
    entries_.push_back(std::move(e));
    resume(*raw); // runs to its first wait, as a routine does when started
    RoutineHandle h{raw->id};
    if (raw->finished || raw->stopped || raw->failed) destroyEntry(*raw);
    return h;
}

void Scheduler::resume(RoutineEntry& e) {
    if (!e.leaf || e.finished || e.stopped) return;
    RoutineEntry* prev = activeEntry;
    activeEntry = &e;
    e.running = true;
    // Cleared so that None after the resume means the routine suspended without recording a wait.
    // Taking the leaf out below also makes a nested resume of this same entry return at the top.
    e.wait = WaitKind::None;
    auto h = e.leaf;
    e.leaf = {};
    h.resume();
    e.running = false;
    activeEntry = prev;
    if (e.error) {
        auto error = std::exchange(e.error, nullptr);
        guardCall(ownerName(e.owner), "a routine", [&] { std::rethrow_exception(error); });
    }
    if (!e.finished && !e.stopped && !e.failed && e.wait == WaitKind::None) {
        // Suspended on something that is not one of our waits: nothing will resume it.
        Log::error("Routine suspended on an unknown wait; stopping it");
        e.stopped = true;
    }
    if (e.failed) e.stopped = true;
}

void Scheduler::destroyEntry(RoutineEntry& e) {
    if (e.root) {
        auto root = e.root;
        // Cleared before destroy(), so a repeated call cannot destroy the frame twice.
        e.root = {};
        root.destroy(); // nested routines live in their parent's frame and go with it
    }
    e.leaf = {};
    e.predicate = nullptr;
    if (!e.finished) e.stopped = true;
}

void Scheduler::stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) {
            e->stopped = true;
            // A frame must not be destroyed while it executes. A running routine is only marked,
            // and start() or resumeMatching() destroys it once resume() returns.
            if (!e->running) destroyEntry(*e);
            return;
        }
}

void Scheduler::stopAll(const RoutineOwner* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->stopped && !e->finished) {
            e->stopped = true;
            if (!e->running) destroyEntry(*e);
        }
}

bool Scheduler::running(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->finished && !e->stopped && !e->failed;
    return false;
}

size_t Scheduler::count() const {
    size_t n = 0;
    for (auto& e : entries_) n += (!e->finished && !e->stopped) ? 1 : 0;
    return n;
}

// EndOfFrame and FixedUpdate match only their own waits; None stands for the update phase and
// covers frame, time and predicate waits. Each entry is visited once, so a routine that waits for
// the next frame again is not resumed twice in a pass.
void Scheduler::resumeMatching(WaitKind kind, double gameTime, double realTime) {
    size_t n = entries_.size(); // routines started during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = entries_[i].get();
        if (e->finished || e->stopped || !e->leaf) continue;
        bool due = false;
        if (kind == WaitKind::EndOfFrame || kind == WaitKind::FixedUpdate) {
            due = e->wait == kind;
        } else {
            switch (e->wait) {
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::GameTime: due = gameTime + 1e-9 >= e->until; break;
            // Reads the clock at the moment of the check, so time spent earlier in this pass
            // counts towards the wait.
            case WaitKind::RealTime: due = Time::realtimeSinceStartup() + 1e-9 >= e->until; break;
            case WaitKind::Predicate:
                if (!e->predicate) {
                    due = true;
                } else if (!guardCall(ownerName(e->owner), "a routine's wait condition",
                                      [&] { due = e->predicate(); })) {
                    e->stopped = true;
                    destroyEntry(*e);
                    continue;
                }
                break;
            default: break;
            }
        }
        if (!due) continue;
        resume(*e);
        if (e->finished || e->stopped) destroyEntry(*e);
    }
    (void)realTime;
}

void Scheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::unique_ptr<RoutineEntry>& e) { return !e->root && !e->running; }),
                   entries_.end());
}

void Scheduler::afterFixedStep() { resumeMatching(WaitKind::FixedUpdate, 0, 0); }

void Scheduler::afterUpdate(double gameTime, double realTime) {
    // Delayed calls first, in due order.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        Invoke* inv = invokes_[i].get();
        if (inv->cancelled || inv->at > gameTime + 1e-9) continue;
        // Moved on before the call, so the call can still cancel its own repeat. One period is
        // added per update: due at 1.0, repeating every 0.5, at game time 2.2 it runs once and is
        // next due at 1.5, which the following update picks up.
        if (inv->repeat > 0) inv->at += inv->repeat;
        else inv->cancelled = true;
        // The copy keeps the function and its captures alive while it runs, since cancelInvoke()
        // clears inv->fn.
        auto fn = inv->fn; // the call may cancel or add invokes
        if (fn) guardCall(ownerName(inv->owner), "delayed call '" + inv->name + "'", fn);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& i) { return i->cancelled; }),
                   invokes_.end());
    resumeMatching(WaitKind::None, gameTime, realTime);
    compact();
}

void Scheduler::endOfFrame() {
    resumeMatching(WaitKind::EndOfFrame, 0, 0);
    compact();
}

void Scheduler::invoke(const RoutineOwner* owner, std::string name, double at, double repeat,
                       std::function<void()> fn) {
    auto inv = std::make_unique<Invoke>();
    inv->owner = owner;
    inv->name = std::move(name);
    inv->at = at;
    inv->repeat = repeat;
    inv->fn = std::move(fn);
    invokes_.push_back(std::move(inv));
}

void Scheduler::cancelInvoke(const RoutineOwner* owner, std::string_view name) {
    for (auto& i : invokes_)
        if (i->owner == owner && i->name == name) {
            i->cancelled = true;
            // Releases the captures now; the entry itself goes in the next afterUpdate().
            i->fn = nullptr;
        }
}

void Scheduler::cancelAllInvokes(const RoutineOwner* owner) {
    for (auto& i : invokes_)
        if (i->owner == owner) {
            i->cancelled = true;
            i->fn = nullptr;
        }
}

bool Scheduler::isInvoking(const RoutineOwner* owner, std::string_view name) const {
    // An empty name matches every pending call of the owner.
    for (auto& i : invokes_)
        if (i->owner == owner && !i->cancelled && (name.empty() || i->name == name)) return true;
    return false;
}

} // namespace game
