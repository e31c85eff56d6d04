/*
 * Lets a component reach its object, switch itself on and off, and run routines and delayed calls.
 * The flags and the owner pointer live here; hooks and timing are passed to the running engine and
 * its scheduler, with this component as the key. Calls that start work need an engine and abort
 * without one, while calls that stop or query work tolerate its absence.
 */
#include "platform/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"

namespace game {

// A copy starts fresh: no owner, no lifecycle flags; instantiate attaches it.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_), systemKinds_(o.systemKinds_) {}

Component::~Component() = default;

uint32_t Component::classIndexOf(const std::type_info& t) {
    static std::mutex lock;
    static std::unordered_map<std::type_index, uint32_t> known;
    std::lock_guard<std::mutex> hold(lock);
    // The size is read before the insert, so the first class gets 1 and the second 2, leaving 0
    // free to mean "not asked yet" in classIndex_. For a known class emplace keeps the old entry,
    // so its number never changes.
    auto [it, added] = known.emplace(std::type_index(t), static_cast<uint32_t>(known.size() + 1));
    return it->second;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
RectTransform* Component::rectTransform() const { return gameObject_ ? gameObject_->rectTransform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->tag() : empty;
}

bool Component::compareTag(std::string_view t) const { return gameObject_ && gameObject_->compareTag(t); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Unattached, template and dead components only store the flag. For one on an inactive object,
    // activateTree reads it when the object wakes.
    if (!gameObject_ || gameObject_->isTemplate() || !alive()) return;
    auto* e = Engine::currentOrNull();
    if (!e) return;
    if (on) e->enableComponent(this);
    else e->disableComponent(this);
}

std::string Component::routineOwnerName() const { return describe(this); }

std::string describe(const Object* object) {
    if (!object) return "a destroyed object";
    if (auto* c = dynamic_cast<const Component*>(object)) {
        std::string out = c->typeName();
        if (c->gameObject()) out += " on '" + c->gameObject()->name() + "'";
        return out;
    }
    if (auto* g = dynamic_cast<const GameObject*>(object)) return "'" + g->name() + "'";
    return "an object";
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && alive();
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !alive()) {
        Log::warning("Routine not started: {} on '{}' is inactive", typeName(), name());
        return {};
    }
    return Engine::current().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) {
    if (!handle) return;
    if (auto* e = Engine::currentOrNull()) e->scheduler().stop(handle.id);
    // Cleared even with no engine running, so a second stop with the same handle returns at once.
    handle = {};
}

void Component::stopAllRoutines() {
    if (auto* e = Engine::currentOrNull()) e->scheduler().stopAll(this);
}

bool Component::isRunning(const RoutineHandle& handle) const {
    auto* e = Engine::currentOrNull();
    return handle && e && e->scheduler().running(handle.id);
}

void Component::invoke(std::string n, float delay, std::function<void()> fn) {
    auto& e = Engine::current();
    // A negative delay counts as none: at time 10, a delay of -2 is due at 10. The -1 stands where
    // invokeRepeating passes its rate, which is clamped to 0 or more, so a single call can't be
    // mistaken for a repeating one.
    e.scheduler().invoke(this, std::move(n), e.time().time + std::max(0.f, delay), -1, std::move(fn));
}

void Component::invokeRepeating(std::string n, float delay, float rate, std::function<void()> fn) {
    auto& e = Engine::current();
    e.scheduler().invoke(this, std::move(n), e.time().time + std::max(0.f, delay), std::max(rate, 0.f), std::move(fn));
}

void Component::cancelInvoke(std::string_view n) {
    if (auto* e = Engine::currentOrNull()) e->scheduler().cancelInvoke(this, n);
}

void Component::cancelInvoke() {
    if (auto* e = Engine::currentOrNull()) e->scheduler().cancelAllInvokes(this);
}

bool Component::isInvoking(std::string_view n) const {
    auto* e = Engine::currentOrNull();
    return e && e->scheduler().isInvoking(this, n);
}

} // namespace game
