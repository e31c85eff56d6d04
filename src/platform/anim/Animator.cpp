/*
 * Runs a state machine over a shared controller: the controller holds states, parameters and
 * transitions, while each Animator keeps its own parameter values, clocks and fade. A frame goes
 * in a fixed order: advance the clocks and collect events, take at most one transition, pose, then
 * call the event hooks. Setters only change parameter values; their effect shows when animate next
 * tests the transitions. Play and CrossFade skip that test and switch state at once through enter,
 * which transitions use as well.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace game {

// ---------------------------------------------------------------- controller

AnimatorController& AnimatorController::state(std::string name, ClipPtr clip, float speed) {
    // A state's position in this list is its index at run time, and the first one is the fallback
    // when defaultState matches nothing.
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
}

AnimatorController& AnimatorController::param(std::string name, AnimatorParamType type) {
    AnimatorParam p;
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::transition(AnimatorTransition t) {
    if (t.conditions.empty() && !t.hasExitTime) {
        // It would fire every frame; an unconditioned arrow means "when the clip is done".
        Log::warning("Transition {} -> {} has no condition; it waits for the end of the clip", t.from, t.to);
        t.hasExitTime = true;
        t.exitTime = 1;
    }
    // Order counts: among arrows of the same kind, animate takes the first whose conditions hold.
    transitions.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::onTrigger(std::string from, std::string to, std::string trigger, float duration) {
    // The parameter is declared on first use, so several arrows can share one trigger. An existing
    // parameter of that name is kept as it is, whatever its type.
    if (std::none_of(parameters.begin(), parameters.end(), [&](const AnimatorParam& p) { return p.name == trigger; }))
        param(trigger, AnimatorParamType::Trigger);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back({AnimatorCondition::Mode::Trigger, std::move(trigger), 0});
    t.duration = duration;
    return transition(std::move(t));
}

AnimatorController& AnimatorController::onBool(std::string from, std::string to, std::string name, bool value, float duration) {
    if (std::none_of(parameters.begin(), parameters.end(), [&](const AnimatorParam& p) { return p.name == name; }))
        param(name, AnimatorParamType::Bool);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    // The wanted value picks the mode, so the threshold of 0 plays no part.
    t.conditions.push_back({value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, std::move(name), 0});
    t.duration = duration;
    return transition(std::move(t));
}

AnimatorController& AnimatorController::afterEnd(std::string from, std::string to, float duration) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.hasExitTime = true;
    // Exit times count in clip lengths, so 1 is one full pass and 0.75 of a 2 second clip is 1.5
    // seconds.
    t.exitTime = 1;
    t.duration = duration;
    return transition(std::move(t));
}

const AnimatorStateDef* AnimatorController::find(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// ---------------------------------------------------------------- parameters

void Animator::ensureParams() {
    if (paramsReady_ || !controller) return;
    // Each Animator works on its own copy, so a trigger set on one figure does not fire on others
    // sharing the controller. Parameters added to the controller after this copy are not seen
    // while paramsReady_ stays set.
    params_ = controller->parameters;
    paramsReady_ = true;
}

AnimatorParam* Animator::param(std::string_view n, AnimatorParamType type, bool quiet) {
    ensureParams();
    for (auto& p : params_) {
        if (p.name != n) continue;
        // A setter of the wrong type gets null and so changes nothing beyond logging the warning.
        if (p.type != type) {
            Log::warning("Animator on '{}': parameter '{}' has another type", name(), n);
            return nullptr;
        }
        return &p;
    }
    if (!quiet) Log::warning("Animator on '{}': parameter '{}' does not exist", name(), n);
    return nullptr;
}

const AnimatorParam* Animator::param(std::string_view n) const {
    // A const getter cannot make the copy, so until it exists the controller's initial values are
    // read directly.
    const auto& list = paramsReady_ || !controller ? params_ : controller->parameters;
    for (const auto& p : list)
        if (p.name == n) return &p;
    return nullptr;
}

void Animator::SetTrigger(std::string_view n) {
    // The trigger stays set until a transition consumes it or ResetTrigger clears it, however many
    // frames that takes.
    if (auto* p = param(n, AnimatorParamType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (auto* p = param(n, AnimatorParamType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (auto* p = param(n, AnimatorParamType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view n) const {
    const AnimatorParam* p = param(n);
    return p && p->b;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (auto* p = param(n, AnimatorParamType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view n) const {
    const AnimatorParam* p = param(n);
    return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (auto* p = param(n, AnimatorParamType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view n) const {
    const AnimatorParam* p = param(n);
    return p ? p->i : 0;
}

// ---------------------------------------------------------------- states

int Animator::indexOf(std::string_view n) const {
    if (!controller) return -1;
    // When two states share a name, the first is found and the other cannot be reached by name.
    for (size_t i = 0; i < controller->states.size(); ++i)
        if (controller->states[i].name == n) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(std::string_view n) const { return indexOf(n) >= 0; }

float Animator::stateLength(int index) const {
    if (!controller || index < 0 || index >= static_cast<int>(controller->states.size())) return 0;
    const auto& clip = controller->states[index].clip;
    // A state without a clip has length 0, so its normalized time stays 0 and an exit time of 1 is
    // never reached; only arrows without an exit time lead out of it.
    return clip ? clip->duration() : 0.f;
}

const std::string& Animator::currentStateName() const {
    // A static empty string gives the reference something to refer to when there is no current
    // state.
    static const std::string none;
    if (!controller || current_ < 0 || current_ >= static_cast<int>(controller->states.size())) return none;
    return controller->states[current_].name;
}

float Animator::currentNormalizedTime() const {
    float len = stateLength(current_);
    // The clock is not wrapped, so this passes 1 for looping clips: 5 seconds into a 2 second clip
    // gives 2.5.
    return len > 0 ? time_ / len : 0.f;
}

void Animator::enter(int index, float duration, float normalizedTime) {
    // A fade needs a positive duration and a different state to come from; otherwise this is a
    // cut, and re-entering the current state just restarts it. Entering during a fade makes the
    // current state the outgoing one and drops the older one at once.
    if (duration > 0 && current_ >= 0 && current_ != index) {
        fromState_ = current_;
        fromTime_ = time_;
        fade_ = 0;
        fadeLength_ = duration;
    } else {
        fromState_ = -1;
    }
    current_ = index;
    time_ = std::max(0.f, normalizedTime) * stateLength(index);
    // Makes the next event collection include events exactly at the starting time, such as one at
    // 0.
    justEntered_ = true;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int i = indexOf(stateName);
    if (i < 0) {
        Log::warning("Animator on '{}' has no state '{}'", name(), stateName);
        return;
    }
    // A negative time means "keep going if already there", so it can be asked for every frame
    // without restarting the state. An explicit 0 does restart it.
    if (normalizedTime < 0 && i == current_) return;
    enter(i, 0, normalizedTime < 0 ? 0 : normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    int i = indexOf(stateName);
    if (i < 0) {
        Log::warning("Animator on '{}' has no state '{}'", name(), stateName);
        return;
    }
    enter(i, duration, 0);
}

bool Animator::conditionsHold(const AnimatorTransition& t, float normalized) const {
    // The tolerance stops rounding in the clock from delaying an exit by a frame.
    if (t.hasExitTime && normalized + 1e-5f < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const AnimatorParam* p = param(c.param);
        // All conditions must hold, and an unknown parameter counts as one that does not. An empty
        // list passes once the exit time is met.
        if (!p) return false;
        float v = p->type == AnimatorParamType::Int ? static_cast<float>(p->i) : p->f;
        switch (c.mode) {
        case AnimatorCondition::Mode::Trigger:
        case AnimatorCondition::Mode::If:
            if (!p->b) return false;
            break;
        case AnimatorCondition::Mode::IfNot:
            if (p->b) return false;
            break;
        case AnimatorCondition::Mode::Greater:
            if (!(v > c.threshold)) return false;
            break;
        case AnimatorCondition::Mode::Less:
            if (!(v < c.threshold)) return false;
            break;
        case AnimatorCondition::Mode::Equals:
            if (v != c.threshold) return false;
            break;
        case AnimatorCondition::Mode::NotEqual:
            if (v == c.threshold) return false;
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------- frame

void Animator::pose() {
    if (!controller || current_ < 0) return;
    PoseMixer& mixer = mixer_;
    auto addState = [&](int index, float time, float weight) {
        const auto& def = controller->states[index];
        if (!def.clip) return;
        float len = def.clip->duration();
        // The controller has no wrap mode of its own to put in place of Default, so such a clip
        // plays once and holds its end.
        WrapMode wrap = def.clip->wrapMode == WrapMode::Default ? WrapMode::Once : def.clip->wrapMode;
        mixer.add(gameObject(), bindings_, def.clip, wrapTime(time, len, wrap), 0, weight);
    };
    // The incoming state's share grows from 0 to 1 over the fade. At 0.1 of 0.4 seconds it is
    // 0.25, so a property at 10 in the old clip and 30 in the new one is posed at 15.
    float w = fromState_ >= 0 && fadeLength_ > 0 ? mathf::clamp01(fade_ / fadeLength_) : 1.f;
    if (fromState_ >= 0 && w < 1) addState(fromState_, fromTime_, 1 - w);
    // The mixer ignores a weight of 0, so on the first frame of a fade a tiny one keeps the new
    // state in. Properties that only the new clip drives are then posed fully, because the mixer
    // normalises the shares.
    addState(current_, time_, std::max(w, 1e-4f));
    mixer.apply();
}

void Animator::sample() { pose(); }

void Animator::animate(float dt, float unscaledDt) {
    if (!controller || controller->states.empty()) return;
    ensureParams();
    // True on the first frame, and also when the controller has fewer states than the current
    // index needs.
    if (current_ < 0 || current_ >= static_cast<int>(controller->states.size())) {
        int i = indexOf(controller->defaultState);
        enter(i < 0 ? 0 : i, 0, 0);
    }
    float step = (ignoreTimeScale ? unscaledDt : dt) * speed;

    const auto& def = controller->states[current_];
    float before = time_;
    time_ += step * def.speed;
    std::vector<std::string> events;
    // Events fire only while the clock moves forwards. They are gathered before any transition, so
    // events passed on the way out of a state are still delivered.
    if (def.clip && step * def.speed > 0)
        collectEvents(*def.clip, before, time_, def.clip->duration(), def.clip->wrapMode, justEntered_, events);
    justEntered_ = false;
    if (fromState_ >= 0) {
        // The outgoing state keeps moving at its own speed while it fades. The fade itself follows
        // the Animator's speed and time scale but not the speeds of the states.
        fromTime_ += step * controller->states[fromState_].speed;
        fade_ += step;
        if (fade_ >= fadeLength_) fromState_ = -1;
    }

    // Any-state arrows first, then the current state's own.
    if (fromState_ < 0) {
        // Arrows are tested only when no fade is running. A trigger set during a fade is not lost:
        // it waits until the fade has ended.
        const std::string& cur = controller->states[current_].name;
        float norm = currentNormalizedTime();
        for (int pass = 0; pass < 2; ++pass) {
            bool taken = false;
            for (const auto& t : controller->transitions) {
                bool any = t.from.empty();
                if ((pass == 0) != any || (!any && t.from != cur)) continue;
                bool hasTrigger = std::any_of(t.conditions.begin(), t.conditions.end(), [](const AnimatorCondition& c) {
                    return c.mode == AnimatorCondition::Mode::Trigger;
                });
                if (any && t.to == cur && !hasTrigger) continue; // a held bool must not restart the state every frame
                if (!conditionsHold(t, norm)) continue;
                int to = indexOf(t.to);
                if (to < 0) {
                    Log::warning("Animator on '{}': transition to unknown state '{}'", name(), t.to);
                    continue;
                }
                // Triggers are consumed only once the arrow is certain to be taken, so a failed
                // condition or an unknown target leaves them set.
                for (const auto& c : t.conditions)
                    if (c.mode == AnimatorCondition::Mode::Trigger)
                        if (auto* p = param(c.param, AnimatorParamType::Trigger, true)) p->b = false;
                // The new state is posed below in this same frame, while its clock first advances
                // in the next one.
                enter(to, t.duration, 0);
                taken = true;
                break;
            }
            if (taken) break;
        }
    }
    pose();
    GameObject* go = gameObject();
    for (const auto& e : events) {
        // Hooks run last, so they see the finished pose. Any of them may destroy the object, so it
        // is checked before each call.
        if (!go->alive()) break;
        sendHook(go, e);
    }
}

// There is no matching removal on disable: the system keeps the entry and skips it while the
// component is inactive.
void Animator::onEnable() { AnimationSystem::get().add(this, this); }

void Animator::onDestroy() {
    // During shutdown the engine or the system may already be gone, so neither is taken for
    // granted here.
    if (auto* e = Engine::currentOrNull())
        if (auto* sys = e->findSystem<AnimationSystem>()) sys->remove(this);
}

} // namespace game
