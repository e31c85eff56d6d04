/*
 * Runs animations as a factor between 0 and 1. update moves the factor by the frame's share of the
 * duration, limits or wraps it by style and hands it to sample, which shapes it with the curve or
 * easing and passes the result to apply in the concrete tween. play sets the direction and
 * restarts the delay; resetToBeginning and finish jump to an end and stop, without raising
 * onFinished.
 */
#include "platform/ui/UiTween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Graphic.h"
#include "platform/time/Time.h"

namespace game {

void UiTween::play(bool forward) {
    forward_ = forward;
    playing_ = true;
    delayLeft_ = delay;
    // A finished Once tween played again in the same direction starts over.
    if (style == TweenStyle::Once && ((forward && factor_ >= 1) || (!forward && factor_ <= 0))) factor_ = forward ? 0.f : 1.f;
    setEnabled(true);
}

void UiTween::resetToBeginning() {
    playing_ = false;
    factor_ = forward_ ? 0.f : 1.f;
    sample(factor_);
}

void UiTween::finish() {
    playing_ = false;
    factor_ = forward_ ? 1.f : 0.f;
    sample(factor_);
}

void UiTween::sample(float f) {
    factor_ = std::clamp(f, 0.f, 1.f);
    apply(curve ? curve->evaluate(factor_) : evaluateEase(easing, factor_));
}

void UiTween::start() {
    if (playOnStart) {
        // Shows the first pose during the delay, not just when the movement starts.
        resetToBeginning();
        playForward();
    }
}

void UiTween::update() {
    if (!playing_) return;
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 10 ms of delay left and a 16 ms frame, 6 ms go into the movement.
        dt = -delayLeft_; // the part of the frame after the delay
        delayLeft_ = 0;
    }
    float step = duration > 0 ? dt / duration : 1.f;
    float f = factor_ + (forward_ ? step : -step);
    bool done = false;
    switch (style) {
    case TweenStyle::Once:
        if (f >= 1 || f <= 0) {
            f = std::clamp(f, 0.f, 1.f);
            done = true;
        }
        break;
    case TweenStyle::Loop:
        // 1.25 becomes 0.25, and so does 2.25, so a step longer than a loop still lands inside.
        if (f > 1) f -= std::floor(f);
        if (f < 0) f += std::ceil(-f);
        break;
    case TweenStyle::PingPong:
        if (f > 1) {
            // 1.1 turns into 0.9 going back. The clamp after the branches catches steps too long
            // for one reflection.
            f = 2 - f;
            forward_ = false;
        } else if (f < 0) {
            f = -f;
            forward_ = true;
        }
        f = std::clamp(f, 0.f, 1.f);
        break;
    }
    sample(f);
    if (done) {
        // Cleared before the event, so a handler may call play again.
        playing_ = false;
        onFinished.raise();
    }
}

// ---------------------------------------------------------------- kinds

void TweenPosition::setStartToCurrent() {
    if (auto* rt = rectTransform()) from = rt->anchoredPosition();
    else from = transform()->localPosition().xy();
}

void TweenPosition::setEndToCurrent() {
    if (auto* rt = rectTransform()) to = rt->anchoredPosition();
    else to = transform()->localPosition().xy();
}

void TweenPosition::apply(float t) {
    Vec2 p = Vec2::lerp(from, to, t);
    if (auto* rt = rectTransform()) rt->setAnchoredPosition(p);
    else transform()->setLocalPosition({p, transform()->localPosition().z});
}

void TweenScale::apply(float t) { transform()->setLocalScale(Vec3::lerp(from, to, t)); }

void TweenRotation::apply(float t) { transform()->setLocalEulerZ(mathf::lerpUnclamped(from, to, t)); }

void TweenAlpha::awake() {
    if (!getComponent<CanvasGroup>()) gameObject()->addComponent<CanvasGroup>();
}

void TweenAlpha::apply(float t) {
    auto* group = getComponent<CanvasGroup>();
    if (!group) group = gameObject()->addComponent<CanvasGroup>();
    // Easing may overshoot, so the alpha is clamped again. With blockBelow at 0.5, a group faded
    // to 0.4 has blocksRaycasts off.
    group->alpha = mathf::clamp01(mathf::lerpUnclamped(from, to, t));
    group->blocksRaycasts = group->alpha >= blockBelow;
}

} // namespace game
