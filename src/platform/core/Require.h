#pragma once
#include <cassert>
#include <initializer_list>

#include "platform/core/Component.h"
#include "platform/log/Log.h"

namespace game {

// A reference a component cannot work without is checked once, where it is wired (awake or
// start), never skipped quietly on every frame: a wiring mistake stops a debug build at once
// and costs a release build one log line naming the object and what it lacks.
// `present` is the reference read as a bool; returns it, so callers can switch themselves off.
inline bool required(const Component& owner, bool present, const char* what) {
    if (present) return true;
    Log::error("{} on '{}' has no {}: it cannot work without it", owner.typeName(), owner.name(), what);
    assert(present && "a required reference is missing; see the log line above");
    return false;
}

} // namespace game
