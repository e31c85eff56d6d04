/*
 * Drives a callback with an interpolated value, from the frame update in one class and from the
 * physics step in the other. The factory adds the component and fills its fields, start sends the
 * first value, and each update adds elapsed time until the duration is reached. The last call
 * passes range.y itself, and then the component destroys itself.
 */
#include "util/TweenAction.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace game {

TweenAction* TweenAction::addTweenAction(GameObject* gameObject, std::function<void(float)> action,
                                         Vec2 range, float duration, std::optional<Curve> curve) {
    if (!gameObject) {
        Log::error("TweenAction needs an object to run on");
        return nullptr;
    }
    // Nothing runs before start, so the caller may still set onStart, onFinish and the flag.
    auto* tween = gameObject->addComponent<TweenAction>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    tween->curve = std::move(curve);
    return tween;
}

TweenAction* TweenAction::ignoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return this;
}

void TweenAction::start() {
    if (onStart) onStart();
    call(range.x);
}

void TweenAction::update() {
    if (finished_) return;
    float dt = _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // While time stands still the action is not called, and even a zero duration does not finish.
    if (dt == 0) return;
    currentTime += dt;
    // Checking this before the division means a zero duration ends here and never divides. The
    // curve is not consulted for the end value.
    if (currentTime >= duration) {
        // Set before the callbacks, so a further update cannot run onFinish a second time.
        finished_ = true;
        call(range.y);
        if (onFinish) onFinish();
        destroy(this);
        return;
    }
    float t = currentTime / duration;
    // For range 0 to 10 and duration 0.5, 0.2 seconds gives t = 0.4 and the value 4. A curve
    // returning 1.1 gives 11, which the clamped lerp would cut to 10.
    call(curve ? mathf::lerpUnclamped(range.x, range.y, curve->evaluate(t))
               : mathf::lerp(range.x, range.y, t));
}

TweenActionFixedUpdate* TweenActionFixedUpdate::addTweenAction(GameObject* gameObject,
                                                               std::function<void(float)> action, Vec2 range,
                                                               float duration) {
    if (!gameObject) {
        Log::error("TweenActionFixedUpdate needs an object to run on");
        return nullptr;
    }
    auto* tween = gameObject->addComponent<TweenActionFixedUpdate>();
    tween->action = std::move(action);
    tween->range = range;
    tween->duration = duration;
    return tween;
}

void TweenActionFixedUpdate::start() { call(range.x); }

void TweenActionFixedUpdate::fixedUpdate() {
    if (finished_) return;
    currentTime += Time::fixedDeltaTime();
    if (currentTime >= duration) {
        finished_ = true;
        call(range.y);
        destroy(this);
        return;
    }
    call(mathf::lerp(range.x, range.y, currentTime / duration));
}

} // namespace game
