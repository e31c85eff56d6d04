/*
 * Wires a button's press to a click sound and a wobble it poses itself on the real clock, and
 * raises events for press and click. Presses arrive in one of two ways: through PointerTrigger
 * callbacks hooked up in awake, or, with animateonEventTrigger off, by polling the mouse in
 * update. Both end in onPointerEnter, which starts the clip through PlayAnimation and the realTime
 * coroutine. The Animation set up in awake is the shared state, and the clip must be registered
 * there before anything can play.
 */
#include "match/ButtonLurchController.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerTrigger.h"

namespace game {

namespace {
constexpr const char* kClip = "Lurch";
}

void ButtonLurchController::awake() {
    clickSound = AudioClip::get("click");
    audioSource = gameObject()->addComponent<AudioSource>();
    audioSource->volume = 1;
    clip = AnimationClip::get(kClip);
    Animation* a = gameObject()->getComponent<Animation>();
    if (!a) a = gameObject()->addComponent<Animation>();
    // The clip must wait for a press; onEnable and PlayAnimation are what start it.
    a->playAutomatically = false;
    anim = a;
    if (clip) {
        AnimationState* s = a->addClip(clip, kClip);
        s->wrapMode = WrapMode::Once;
        s->layer = 100;
    } else {
        Log::info("ButtonLurchController: no animation named {}", kClip);
    }
    if (animateonEventTrigger) {
        auto* trigger = gameObject()->getComponent<PointerTrigger>();
        if (!trigger) trigger = gameObject()->addComponent<PointerTrigger>();
        // The callbacks hold a Ref, not a bare pointer, so an event that arrives after this
        // component is gone does nothing.
        Ref<ButtonLurchController> self = this;
        trigger->pressed.add([self](const PointerEventData&) {
            if (self) self->onPointerEnter();
        });
        trigger->clicked.add([self](const PointerEventData&) {
            if (self) self->onPointerClicked();
        });
    }
}

// Play, sample and stop run within one call, so the clip's first frame is applied to the transform
// without the wobble being seen.
void ButtonLurchController::onEnable() {
    // The rest pose: a button hidden mid-wobble comes back straight.
    Animation* a = anim.get();
    if (!a || !a->state(kClip)) return;
    a->rewind(kClip);
    a->play(kClip);
    a->sample();
    a->stop(kClip);
}

void ButtonLurchController::onPointerEnter() {
    if (!enabled()) return;
    // A second press cuts off a wobble still running, so two coroutines never pose the same clip.
    // The one cut off never reaches its onComplete.
    stopAllRoutines();
    PlayAnimation(anim, kClip, false);
    onTouched.raise();
    if (AudioSource* s = audioSource.get(); s && clickSound) s->playOneShot(clickSound);
}

void ButtonLurchController::onPointerClicked() { onClicked.raise(); }

// Converts the pointer from screen to canvas and then to the button's local space, so the test
// holds for a moved or scaled button. Points exactly on the edge count as outside.
bool ButtonLurchController::pointerInside(Vec2 screen) const {
    RectTransform* rt = gameObject()->rectTransform();
    Canvas* canvas = Canvas::of(gameObject());
    if (!rt || !canvas) return false;
    Vec2 local = rt->inverseTransformPoint({canvas->screenToCanvas(screen), 0}).xy();
    Rect r = rt->rect();
    return local.x > r.x && local.x < r.x + r.width && local.y > r.y && local.y < r.y + r.height;
}

void ButtonLurchController::update() {
    if (animateonEventTrigger) return;
    Input& in = Engine::current().input();
    if (in.mouseButtonDown(0) && pointerInside(in.mousePosition())) {
        onPointerEnter();
        pressedOn = true;
    }
    if (in.mouseButtonUp(0)) {
        // A click needs both press and release inside the button; sliding off before letting go
        // clears pressedOn without a click.
        if (pressedOn && pointerInside(in.mousePosition())) onClicked.raise();
        pressedOn = false;
    }
}

void ButtonLurchController::PlayAnimation(Ref<Animation> animation, std::string clipName, bool useTimeScale,
                                          std::function<void()> onComplete) {
    Animation* a = animation.get();
    if (!a || !a->state(clipName)) return;
    if (useTimeScale) {
        a->play(clipName);
        return;
    }
    startRoutine(realTime(animation, std::move(clipName), std::move(onComplete)));
}

Routine ButtonLurchController::realTime(Ref<Animation> animation, std::string clipName,
                                        std::function<void()> onComplete) {
    Animation* a = animation.get();
    AnimationState* s = a ? a->state(clipName) : nullptr;
    if (!s) co_return;
    a->play(clipName);
    s->speed = 0; // posed by hand below, so a paused game still wobbles
    float length = s->length();
    float progress = 0;
    double last = Time::realtimeSinceStartup();
    while (true) {
        co_await WaitForEndOfFrame{};
        // The Animation may have been destroyed during the wait, so both pointers are looked up
        // again after each one.
        a = animation.get();
        s = a ? a->state(clipName) : nullptr;
        if (!s) co_return;
        double now = Time::realtimeSinceStartup();
        progress += float(now - last);
        last = now;
        // With a length of 0.4 s and 0.1 s passed, the pose is at 0.25. A clip of zero length goes
        // straight to its end.
        s->setNormalizedTime(length > 0 ? std::min(1.f, progress / length) : 1);
        a->sample();
        if (progress >= length) {
            // A looping clip starts again from zero and never reaches onComplete; it runs until
            // its coroutine is stopped.
            if (s->effectiveWrap() == WrapMode::Loop) {
                progress = 0;
                continue;
            }
            // Speed goes back to 1 so that a later play on scaled time moves by itself again.
            s->speed = 1;
            a->stop(clipName);
            break;
        }
    }
    co_await NextFrame{};
    if (onComplete) onComplete();
}

} // namespace game
