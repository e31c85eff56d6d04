/*
 * Takes its object over a chain of points with tweens timed as length over speed. start gathers
 * the children of points and calls Move, which covers the leg to the first one; when that tween
 * completes it calls move, which runs the whole path and repeats it as loopType says.
 */
#include "opponents/MovableObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace game {

std::vector<Vec3> MovableObject::path() const {
    std::vector<Vec3> out;
    for (auto& c : childs)
        if (c) out.push_back(c->position());
    return out;
}

float MovableObject::distance(const std::vector<Vec3>& paths) {
    float d = 0;
    for (size_t i = 1; i < paths.size(); ++i) d += Vec3::distance(paths[i - 1], paths[i]);
    return d;
}

void MovableObject::start() {
    childs.clear();
    if (Transform* p = points.get())
        for (GameObject* g : p->gameObject()->children()) childs.push_back(g->transform());
    Move();
}

void MovableObject::Move() {
    std::vector<Vec3> p = path();
    if (p.empty() || speed <= 0) return;
    float d = Vec3::distance(transform()->position(), p.front());
    Ref<MovableObject> self = this;
    Tweens::move(transform(), p.front(), d / speed).setTarget(gameObject()).onComplete([self] {
        if (self) self->move();
    });
}

void MovableObject::move() {
    std::vector<Vec3> p = path();
    if (p.size() < 2 || speed <= 0) return;
    // Points at x 0, 300 and 500 with speed 100 give a run of 5 seconds.
    Tween t = Tweens::path(transform(), p, distance(p) / speed, PathType::Linear);
    t.setTarget(gameObject());
    if (loopType == 1) t.setLoops(-1, LoopType::Restart);
    if (loopType == 2) t.setLoops(-1, LoopType::Yoyo);
}

void MovableObject::stopMove() {
    // Both legs carry the game object as their target, so this ends whichever is running.
    Tweens::kill(gameObject());
    destroy(this);
}

} // namespace game
