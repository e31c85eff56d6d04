/*
 * Plays named animation states, each with its own time, layer and blend, and mixes the enabled
 * ones into a pose. The play, fade and queue calls set up flags, times and targets; animate then
 * starts queued states, moves blends and times on, applies the pose, stops what ended and sends
 * the clip events. That order matters, since stopping a state rewinds it and an event hook may
 * change or destroy the player. onEnable registers with AnimationSystem and onDestroy takes the
 * player out again.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace game {

float AnimationState::length() const { return clip ? clip->duration() : 0.f; }

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? time / len : 0.f;
}

void AnimationState::setNormalizedTime(float t) {
    // A NaN or infinity stored in time would spoil the steps that build on it, so it is refused.
    if (!std::isfinite(t)) {
        Log::warning("Normalized time {} for '{}' ignored", t, name);
        return;
    }
    time = t * length();
}

// The state's own mode wins, then the clip's, then Once.
WrapMode AnimationState::effectiveWrap() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (clip && clip->wrapMode != WrapMode::Default) return clip->wrapMode;
    return WrapMode::Once;
}

// ---------------------------------------------------------------- states

AnimationState* Animation::addClip(ClipPtr clip, std::string name) {
    if (!clip) {
        Log::warning("Animation on '{}': no clip to add", this->name());
        return nullptr;
    }
    if (name.empty()) name = clip->name;
    // An existing name gets the new clip but keeps its time, fade and enabled flag.
    if (AnimationState* s = state(name)) {
        s->clip = std::move(clip);
        return s;
    }
    AnimationState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
    return &states_.back();
}

void Animation::removeClip(std::string_view n) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == n; }),
                  states_.end());
    // A queued name left behind could start unasked if a clip were soon added under it again.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), n), queue_.end());
}

AnimationState* Animation::state(std::string_view n) {
    for (auto& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view n) const {
    for (auto& s : states_)
        if (s.name == n) return &s;
    return nullptr;
}

// Leaves time alone, so playing a running state goes on from where it is. A fadeTo_ below zero
// means no fade is under way.
void Animation::startState(AnimationState& s) {
    if (!s.enabled_) {
        s.enabled_ = true;
        s.justStarted_ = true;
    }
    s.blend_ = 1;
    s.fadeTo_ = -1;
    s.stopAfterFade_ = false;
}

void Animation::stopState(AnimationState& s) {
    s.enabled_ = false;
    s.justStarted_ = false;
    s.time = 0;
    s.blend_ = 1;
    s.fadeTo_ = -1;
    s.stopAfterFade_ = false;
}

bool Animation::play(std::string_view n, PlayMode mode) {
    AnimationState* s = state(n);
    if (!s) {
        Log::warning("Animation on '{}' has no state '{}'", name(), n);
        return false;
    }
    // StopAll clears the other layers too; otherwise just the rest of this layer stops.
    for (auto& o : states_)
        if (&o != s && o.enabled_ && (mode == PlayMode::StopAll || o.layer == s->layer)) stopState(o);
    queue_.erase(std::remove(queue_.begin(), queue_.end(), n), queue_.end());
    startState(*s);
    return true;
}

bool Animation::play() {
    if (defaultClip.empty()) return false;
    return play(defaultClip);
}

void Animation::crossFade(std::string_view n, float fadeLength, PlayMode mode) {
    // Written as a negation so that NaN, like zero or less, falls back to a plain play.
    if (!(fadeLength > 0)) {
        play(n, mode);
        return;
    }
    AnimationState* s = state(n);
    if (!s) {
        Log::warning("Animation on '{}' has no state '{}'", name(), n);
        return;
    }
    // The rate covers the full range: a fade of 0.5 seconds moves blend by 2 per second, so a
    // state already down at 0.4 is out after 0.2.
    float rate = 1.f / fadeLength;
    for (auto& o : states_) {
        if (&o == s || !o.enabled_ || (mode == PlayMode::StopSameLayer && o.layer != s->layer)) continue;
        o.fadeTo_ = 0;
        o.fadeRate_ = rate;
        o.stopAfterFade_ = true;
    }
    // A state already running keeps its blend and fades up from there; a new one has to start at
    // 0.
    if (!s->enabled_) {
        s->enabled_ = true;
        s->justStarted_ = true;
        s->blend_ = 0;
    }
    s->fadeTo_ = 1;
    s->fadeRate_ = rate;
    s->stopAfterFade_ = false;
}

void Animation::blend(std::string_view n, float targetWeight, float fadeLength) {
    AnimationState* s = state(n);
    if (!s) {
        Log::warning("Animation on '{}' has no state '{}'", name(), n);
        return;
    }
    targetWeight = mathf::clamp01(targetWeight);
    if (!s->enabled_) {
        s->enabled_ = true;
        s->justStarted_ = true;
        s->blend_ = 0;
    }
    if (!(fadeLength > 0)) {
        s->blend_ = targetWeight;
        s->fadeTo_ = -1;
        if (targetWeight <= 0) stopState(*s);
        return;
    }
    s->fadeTo_ = targetWeight;
    s->fadeRate_ = 1.f / fadeLength;
    s->stopAfterFade_ = targetWeight <= 0;
}

void Animation::playQueued(std::string_view n, QueueMode mode) {
    if (!state(n)) {
        Log::warning("Animation on '{}' has no state '{}' to queue", name(), n);
        return;
    }
    if (mode == QueueMode::PlayNow) {
        play(n);
        return;
    }
    if (std::find(queue_.begin(), queue_.end(), n) == queue_.end()) queue_.emplace_back(n);
    startQueued();
}

// Works strictly from the front: with two names on one layer, the first starts and then blocks the
// second, while a second name for a free layer would start in the same call.
void Animation::startQueued() {
    while (!queue_.empty()) {
        AnimationState* s = state(queue_.front());
        if (!s) {
            queue_.erase(queue_.begin());
            continue;
        }
        // Only its own layer counts: a walk looping on another layer must not hold back the
        // idle that follows a shot for ever.
        bool othersPlaying = std::any_of(states_.begin(), states_.end(),
                                         [&](const AnimationState& o) { return &o != s && o.enabled_ && o.layer == s->layer; });
        if (othersPlaying) return;
        queue_.erase(queue_.begin());
        s->time = 0;
        startState(*s);
    }
}

void Animation::stop(std::string_view n) {
    if (AnimationState* s = state(n)) stopState(*s);
}

void Animation::stop() {
    for (auto& s : states_) stopState(s);
    queue_.clear();
}

void Animation::rewind(std::string_view n) {
    if (AnimationState* s = state(n)) s->time = 0;
}

void Animation::rewind() {
    for (auto& s : states_) s.time = 0;
}

bool Animation::isPlaying(std::string_view n) const {
    const AnimationState* s = state(n);
    return s && s->enabled_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled_; });
}

// ---------------------------------------------------------------- frame

void Animation::pose() {
    PoseMixer& mixer = mixer_;
    for (auto& s : states_) {
        if (!s.enabled_ || !s.clip) continue;
        mixer.add(gameObject(), bindings_, s.clip, wrapTime(s.time, s.length(), s.effectiveWrap()), s.layer, s.effectiveWeight());
    }
    mixer.apply();
}

// Shows the current times without advancing them or sending events.
void Animation::sample() { pose(); }

void Animation::animate(float dt, float unscaledDt) {
    float step = ignoreTimeScale ? unscaledDt : dt;
    startQueued(); // the states it waited for may have been stopped by hand
    std::vector<std::string> events;
    std::vector<std::string> ended;
    for (auto& s : states_) {
        if (!s.enabled_) continue;
        if (s.fadeTo_ >= 0) {
            // From blend 1 towards 0 at rate 2, a 0.1 second step gives 0.8. moveTowards stops on
            // the target itself, so the exact comparison below holds.
            s.blend_ = mathf::moveTowards(s.blend_, s.fadeTo_, s.fadeRate_ * step);
            if (s.blend_ == s.fadeTo_) {
                s.fadeTo_ = -1;
                if (s.stopAfterFade_ && s.blend_ <= 0) {
                    stopState(s);
                    continue;
                }
            }
        }
        float len = s.length();
        WrapMode wrap = s.effectiveWrap();
        float before = s.time;
        s.time += step * s.speed;
        // Events are gathered over the stretch from the old time to the new one before any
        // clamping, and kept in a list until the states are no longer being walked.
        if (s.clip && s.speed > 0) collectEvents(*s.clip, before, s.time, len, wrap, s.justStarted_, events);
        s.justStarted_ = false;
        if (wrap == WrapMode::Once && s.speed != 0) {
            // Land exactly on the last (or first) pose, then stop after it has been applied.
            if (s.speed > 0 && s.time >= len) {
                // At length 1, a step from 0.95 to 1.05 is pulled back to 1.
                s.time = len;
                ended.push_back(s.name);
            } else if (s.speed < 0 && s.time <= 0) {
                s.time = 0;
                ended.push_back(s.name);
            }
        } else if (wrap == WrapMode::ClampForever) {
            s.time = mathf::clamp(s.time, 0.f, len);
        }
    }
    pose();
    for (const auto& n : ended)
        if (AnimationState* s = state(n)) stopState(*s);
    // A follower started here has missed this pose and first shows on the next call.
    if (!ended.empty()) startQueued();
    // Hooks last: they may stop, play or destroy this very player.
    GameObject* go = gameObject();
    // The loop uses the local go, since this may be gone after a hook; the remaining events are
    // dropped once the object dies.
    for (const auto& e : events) {
        if (!go->alive()) break;
        sendHook(go, e);
    }
}

void Animation::onEnable() { AnimationSystem::get().add(this, this); }

void Animation::start() {
    // autoPlayed_ limits this to one time, and the lookup keeps an unknown default from logging a
    // warning.
    if (playAutomatically && !autoPlayed_ && !defaultClip.empty()) {
        autoPlayed_ = true;
        if (state(defaultClip)) play(defaultClip);
    }
}

void Animation::onDestroy() {
    // At shutdown the engine or the system may be gone already, so both are checked.
    if (auto* e = Engine::currentOrNull())
        if (auto* sys = e->findSystem<AnimationSystem>()) sys->remove(this);
}

} // namespace game
