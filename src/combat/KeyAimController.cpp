/*
 * Turns held keys, d-pads and sticks into a drag on the console. Each update gathers the input,
 * changes the kept elevation and pull, clamps them to the console's limits, and sends the console
 * a press, a drag and, on a shot, a release. A flag marks a drag as this component's own; it is
 * dropped when the console's drag has ended or started from another point, and a pointer's drag is
 * never interrupted.
 */
#include "combat/KeyAimController.h"

#include <algorithm>
#include <cmath>

#include "combat/DragConsoleController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "util/MatchPhase.h"

namespace game {

void KeyAimController::awake() {
    if (!console) console = gameObject()->getComponent<DragConsoleController>();
}

float KeyAimController::facing() const {
    DragConsoleController* c = console.get();
    StickmanArcherCharacter* ch = c ? c->archerCharacter.get() : nullptr;
    StickmanArcherController* a = ch ? ch->archer.get() : nullptr;
    return a && a->transform()->lossyScale().x < 0 ? -1.f : 1.f;
}

Vec2 KeyAimController::anchor() const {
    RectTransform* rt = gameObject()->rectTransform();
    return rt ? rt->rect().center() : Vec2{};
}

// Facing right at 30 degrees with a pull of 200 this is about (173, 100). update() subtracts it
// from the anchor, which puts the finger behind and below.
Vec2 KeyAimController::dragVector() const {
    float e = elevation * mathf::Deg2Rad;
    return Vec2{facing() * std::cos(e), std::sin(e)} * pull;
}

void KeyAimController::clampAim() {
    DragConsoleController* c = console.get();
    if (!c) return;
    // Never below the shortest drag that shoots: a key shot always leaves the bow.
    pull = std::clamp(std::isfinite(pull) ? pull : c->minimumDragDistance, c->minimumDragDistance, c->maximumDragDistance);
    // The console's two angles may come in either order; std::clamp needs the lower bound first.
    float lo = std::min(c->minimumAngle, c->maximumAngle), hi = std::max(c->minimumAngle, c->maximumAngle);
    elevation = std::clamp(std::isfinite(elevation) ? elevation : 0.f, lo, hi);
}

void KeyAimController::update() {
    DragConsoleController* c = console.get();
    if (!c || !MatchPhase::current().playing || Time::timeScale() == 0) return;
    // A finger or the mouse that took the console over keeps it.
    if (driving_ && (!c->inDrag || !(c->startPosition == anchor()))) driving_ = false;
    if (!driving_ && c->inDrag) return;

    const Input& in = Engine::current().input();
    float raise = 0, back = 0;
    bool touched = false, shoot = false;
    const float f = facing();
    for (const Keys& k : keys) {
        raise += (in.key(k.up) ? 1.f : 0.f) - (in.key(k.down) ? 1.f : 0.f);
        // The key towards the archer's back pulls harder.
        float toRight = (in.key(k.right) ? 1.f : 0.f) - (in.key(k.left) ? 1.f : 0.f);
        // Facing right, the left key gives toRight = -1 and so back = +1; facing left, the right
        // key does.
        back -= toRight * f;
        touched = touched || in.key(k.up) || in.key(k.down) || in.key(k.left) || in.key(k.right);
        shoot = shoot || in.keyDown(k.shoot);
    }
    bool stick = false;
    Vec2 stickAt;
    bool trigger = false;
    for (int slot = 0; slot < in.padCount(); ++slot) {
        if (padSlot != anyPad && slot != padSlot) continue;
        const Gamepad* p = in.pad(slot);
        raise += (p->button(PadButton::DpadUp) ? 1.f : 0.f) - (p->button(PadButton::DpadDown) ? 1.f : 0.f);
        back -= ((p->button(PadButton::DpadRight) ? 1.f : 0.f) - (p->button(PadButton::DpadLeft) ? 1.f : 0.f)) * f;
        touched = touched || p->button(PadButton::DpadUp) || p->button(PadButton::DpadDown) ||
                  p->button(PadButton::DpadLeft) || p->button(PadButton::DpadRight);
        shoot = shoot || p->buttonDown(PadButton::A) || p->buttonDown(PadButton::RightShoulder);
        trigger = trigger || p->axis(PadAxis::TriggerRight) > 0.5f;
        Vec2 v{p->axis(PadAxis::LeftX), p->axis(PadAxis::LeftY)};
        // Among several controllers the stick that leans furthest is used.
        if (v.length() > deadZone && (!stick || v.length() > stickAt.length())) {
            stick = true;
            stickAt = v;
        }
    }
    // A trigger shoots once per squeeze.
    if (trigger && !triggerHeld_) shoot = true;
    triggerHeld_ = trigger;
    // Once a drag is under way the update goes on without input, so the string stays drawn until a
    // shot.
    if (!touched && !stick && !shoot && !driving_) return;

    // The kept aim is brought into range before anything is added to it, as the fields are public
    // and the limits belong to the console.
    clampAim();
    if (!driving_) {
        driving_ = true;
        c->pressAt(anchor());
    }
    const float dt = Time::deltaTime();
    elevation += raise * elevationSpeed * dt;
    pull += back * pullSpeed * dt;
    if (stick) {
        // The stick is the finger: pulled back away from the target, as far as it leans.
        float lean = std::clamp((stickAt.length() - deadZone) / (1 - deadZone), 0.f, 1.f);
        // Lean counts from the edge of the dead zone: with 0.25, a stick at 0.625 gives 0.375 /
        // 0.75 = 0.5, halfway between the shortest and longest drag.
        pull = c->minimumDragDistance + lean * (c->maximumDragDistance - c->minimumDragDistance);
        Vec2 d = stickAt * -1.f;
        // Multiplying x by the facing makes 0 point at the target on both sides. This replaces
        // what the keys did to the aim this frame.
        elevation = std::atan2(d.y, d.x * f) * mathf::Rad2Deg;
    }
    clampAim();
    Vec2 at = anchor() - dragVector();
    c->dragAt(at);
    if (shoot) {
        // A shot with no drag before it runs press, drag and release in this one update, at the
        // kept aim.
        driving_ = false;
        c->releaseAt(at);
    }
}

} // namespace game
