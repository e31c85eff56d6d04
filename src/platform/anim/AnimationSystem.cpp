/*
 * Keeps the list of animated components and advances each live, enabled one per update, handing
 * over both the scaled and the real frame delta.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace game {

AnimationSystem& AnimationSystem::get() { return Engine::current().system<AnimationSystem>(); }

void AnimationSystem::add(Component* c, Animated* a) {
    // Registering twice is harmless, so components can call this on every enable.
    for (auto& e : entries_)
        if (e.comp.get() == c) return;
    entries_.push_back({Ref<Component>(c), a});
}

void AnimationSystem::remove(Component* c) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [c](const Entry& e) { return e.comp.get() == c; }),
                   entries_.end());
}

void AnimationSystem::update() {
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    snapshot_ = entries_; // animation events may add, remove or destroy players
    for (auto& e : snapshot_) {
        // Looked up just before the call, because an earlier player's event may have destroyed
        // this one.
        Component* c = e.comp.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        e.animated->animate(dt, udt);
    }
    snapshot_.clear();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.comp; }), entries_.end());
}

} // namespace game
