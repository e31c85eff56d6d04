/*
 * Lets a rigid body lead and a figure follow. setMovable() binds the figure and puts the body
 * where it stands; update() then copies the body's position back to the figure, while walk() and
 * stopWalk() set the velocity and tell the archer's controller. Until a figure is bound, only the
 * body moves.
 */
#include "opponents/StickmanMover.h"

#include "combat/FigureHolder.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

namespace game {

namespace {
StickmanArcherController* bowOf(FigureHolder* u) {
    StickmanArcherCharacter* c = u ? u->stickman.get() : nullptr;
    return c ? c->archer.get() : nullptr;
}
} // namespace

void StickmanMover::awake() {
    if (!rigidBody) rigidBody = gameObject()->getComponentInChildren<Rigidbody2D>(true);
    if (stickman) setMovable(stickman.get());
}

void StickmanMover::setMovable(Transform* who) {
    stickman = who;
    figureHolder = who ? who->gameObject()->getComponentInChildren<FigureHolder>(true) : nullptr;
    resetPosition();
}

// The body goes to the figure here, the reverse of update(). Without it the next update() would
// pull a newly bound figure to the body's old place.
void StickmanMover::resetPosition() {
    FigureHolder* u = figureHolder.get();
    if (Rigidbody2D* rb = rigidBody.get(); rb && u) rb->transform()->setPosition(u->transform()->position());
}

void StickmanMover::update() {
    FigureHolder* u = figureHolder.get();
    Rigidbody2D* rb = rigidBody.get();
    StickmanArcherController* bow = bowOf(u);
    // A dead or inactive figure stays where it is, even if the body moves on.
    if (!u || !rb || !bow || !bow->alive || !u->gameObject()->activeInHierarchy()) return;
    u->transform()->setPosition(rb->transform()->position());
}

void StickmanMover::walk(float speed) {
    moving = true;
    if (Rigidbody2D* rb = rigidBody.get()) rb->setVelocity({speed, 0});
    // A negative speed moves the body but starts no walk on the controller; zero still does.
    if (speed < 0) return;
    FigureHolder* u = figureHolder.get();
    StickmanArcherCharacter* c = u ? u->stickman.get() : nullptr;
    StickmanArcherController* bow = bowOf(u);
    if (!bow) return;
    if (c && c->kind == StickmanArcherCharacter::FighterKind::Armoured)
        bow->walkToWard();
    else
        bow->walkBackWard();
}

void StickmanMover::stopWalk() {
    moving = false;
    if (Rigidbody2D* rb = rigidBody.get()) rb->setVelocity({0, 0});
    if (StickmanArcherController* bow = bowOf(figureHolder.get())) bow->walkStop();
}

// Moves this object's own transform and runs until the routine is stopped; stopWalk() does not end
// it. At speed 60, a frame of 0.02 s adds 1.2 to x.
Routine StickmanMover::moveBy(float speed) {
    while (true) {
        Vec3 p = transform()->position();
        transform()->setPosition({p.x + speed * Time::deltaTime(), p.y, p.z});
        co_await NextFrame{};
    }
}

} // namespace game
