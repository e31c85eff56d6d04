/*
 * Plays both sides of a two-player duel by feeding made-up touches into the engine's input. The
 * per-frame call follows the current duel, copies its scores and runs one small state machine per
 * side: wait until a shot is due, work out and press, drag over several frames, hold, let go. Each
 * side has its own finger number and its own state, so the two pulls can overlap. The result line
 * is built from the scores and the time stored along the way.
 */
#include "content/AutoPlayerDuel.h"

#include <cmath>

#include <fmt/format.h>

#include "combat/ArrowController.h"
#include "combat/DragConsoleController.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "match/TwoPlayerAutomaticRespawn.h"
#include "match/TwoPlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"

namespace game::content {

namespace {

// Fingers of their own, clear of what the match bot or a test might use.
int fingerOf(int side) { return 40 + side; }

DragConsoleController* consoleOf(TwoPlayerAutomaticRespawn* r, int side) {
    GameObject* copy = r ? r->currentCopy(side) : nullptr;
    return copy ? copy->getComponentInChildren<DragConsoleController>() : nullptr;
}

// With a main camera the camera does the mapping, otherwise the canvas above the object. With
// neither, the world point is returned unchanged.
Vec2 toScreen(GameObject* under, Vec2 world) {
    if (Camera::main()) return Camera::main()->worldToScreen(world);
    Canvas* c = Canvas::of(under);
    return c ? c->canvasToScreen(world) : world;
}

} // namespace

std::string DuelPlayer::resultLine() const {
    if (!seen_) return {};
    const char* how = !over_ ? "running" : left_ == right_ ? "draw" : left_ > right_ ? "left wins" : "right wins";
    return fmt::format("Duel: left {}, right {}, {}, {:.1f} simulated seconds", left_, right_, how, seconds_);
}

bool DuelPlayer::afterFrame(Engine& engine, int frame) {
    TwoPlayerController* duel = TwoPlayerController::instance();
    if (!duel) return false;
    // A new controller restarts the clock and both sides. Once a duel has finished, a later one is
    // ignored, yet the answer stays true so that the match bot does not step in.
    if (duel_.get() != duel) {
        if (seen_ && over_) return true; // the first duel's result stands
        duel_ = duel;
        seen_ = true;
        start_ = engine.time().time;
        sides_[0] = sides_[1] = Side{};
    }
    left_ = duel->scoreA;
    right_ = duel->scoreB;
    // The scores above are still copied after the end, but the clock stops here. In the frame
    // where the end is first seen, both sides still run once, which lifts a finger left on the
    // screen.
    if (over_) return true;
    seconds_ = engine.time().time - start_;
    over_ = duel->over();
    for (int side = 0; side < 2; ++side) play(engine, frame, side);
    return true;
}

void DuelPlayer::play(Engine& engine, int frame, int side) {
    Side& s = sides_[side];
    Input& in = engine.input();
    auto* respawn = GameObject::findObjectOfType<TwoPlayerAutomaticRespawn>();
    DragConsoleController* console = consoleOf(respawn, side);
    const int finger = fingerOf(side);
    if (s.phase != Side::Phase::Wait && (!console || over_)) {
        // The figure fell mid-pull or the duel ended: the finger comes off.
        in.pushTouch(finger, TouchPhase::Ended, s.press + s.drag);
        s.phase = Side::Phase::Wait;
        s.next = frame + 60;
        return;
    }
    switch (s.phase) {
    case Side::Phase::Wait: {
        if (frame < s.next || over_) return;
        StickmanArcherCharacter* me = respawn ? respawn->current(side) : nullptr;
        StickmanArcherCharacter* them = respawn ? respawn->current(1 - side) : nullptr;
        StickmanArcherController* bow = me ? me->archer.get() : nullptr;
        // Between a fall and a respawn any of these can be null, so the side tries again 30 frames
        // later.
        if (!console || !bow || !them) {
            s.next = frame + 30;
            return;
        }
        Random& rng = engine.random();
        Vec2 target = them->transform()->position().xy() + Vec2{0, 20};
        if (rng.chance(0.3f)) target.y += 55; // now and then a try for the head
        Vec2 from = bow->transform()->position().xy() + Vec2{0, 40};
        Vec2 d = target - from;
        // The launch angle is picked first, then the speed that carries the arrow over the offset
        // d at that angle.
        float angle = rng.range(14.f, 32.f) * mathf::Deg2Rad;
        const float dir = d.x >= 0 ? 1.f : -1.f;
        Vec2 aim{dir * std::cos(angle), std::sin(angle)};
        float speed = ArrowController::getForceByVector(aim, d, Physics2D::gravity()).length();
        // When no finite speed solves the shot, this value makes force01 exactly 1 below, a full
        // pull.
        if (!std::isfinite(speed)) speed = console->minForce + console->maxForce;
        // The spread comes after the solution, up to 5 percent in speed and 2.5 degrees in angle,
        // so that shots can miss.
        speed *= rng.range(0.95f, 1.05f);
        angle += rng.range(-2.5f, 2.5f) * mathf::Deg2Rad;
        // Speed is taken as minForce + force01 * maxForce, so this inverts it. With drag distances
        // of 20 and 120, a force01 of 0.5 gives a pull of 70.
        float force01 = mathf::clamp01((speed - console->minForce) / console->maxForce);
        float len = console->minimumDragDistance + force01 * (console->maximumDragDistance - console->minimumDragDistance);
        // The finger moves opposite to the shot, like drawing a string.
        Vec2 pull{-dir * std::cos(angle) * len, -std::sin(angle) * len};
        RectTransform* surface = console->gameObject()->rectTransform();
        Vec2 pressWorld = surface ? surface->transformPoint({0, 60, 0}).xy() : Vec2{};
        s.press = toScreen(console->gameObject(), pressWorld);
        // Both ends are mapped and then subtracted, since the drag is kept in screen pixels while
        // the pull is in world units.
        s.drag = toScreen(console->gameObject(), pressWorld + pull) - s.press;
        s.pullFrames = rng.range(18, 30);
        s.pullDone = 0;
        in.pushTouch(finger, TouchPhase::Began, s.press);
        s.phase = Side::Phase::Pull;
        return;
    }
    case Side::Phase::Pull: {
        // Counting before the move makes the last step land on the full drag: with 20 frames, the
        // fifth call is a quarter of the way.
        ++s.pullDone;
        in.pushTouch(finger, TouchPhase::Moved, s.press + s.drag * (float(s.pullDone) / float(s.pullFrames)));
        if (s.pullDone >= s.pullFrames) {
            s.phase = Side::Phase::Hold;
            s.next = frame + engine.random().range(6, 14);
        }
        return;
    }
    case Side::Phase::Hold:
        if (frame < s.next) return;
        in.pushTouch(finger, TouchPhase::Ended, s.press + s.drag);
        s.phase = Side::Phase::Wait;
        s.next = frame + engine.random().range(60, 110);
        return;
    }
}

} // namespace game::content
