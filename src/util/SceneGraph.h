#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

namespace game {

class Collider2D;
struct Collision2D;

// Scene-graph walks the behaviour code shares.
class SceneGraph {
public:
    // Every descendant, breadth first; the object itself is not included.
    static std::vector<GameObject*> getAllChildren(const GameObject* gameObject);
    // The 2D colliders on the listed objects, in order; only enabled ones when `enable` is set.
    static std::vector<Collider2D*> getAllCollider2D(const std::vector<GameObject*>& list, bool enable);

    // The nearest strict ancestor whose object carries a T; the transform itself when none does.
    template <typename T> static Transform* getParent(Transform* transform) {
        if (!transform) return nullptr;
        for (Transform* p = transform->parent(); p; p = p->parent())
            if (p->gameObject()->getComponent<T>()) return p;
        return transform;
    }

    // The transform and every ancestor up to the root.
    static std::vector<Transform*> getParents(Transform* transform);
    // As above, ending with the first ancestor (or the transform itself) that carries a T.
    template <typename T> static std::vector<Transform*> getParents(Transform* transform) {
        std::vector<Transform*> out;
        for (Transform* t = transform; t; t = t->parent()) {
            out.push_back(t);
            if (t->gameObject()->getComponent<T>()) break;
        }
        return out;
    }

    // Other body's velocity minus the receiver's: for an arrow flying into a still target it
    // points against the arrow's travel.
    static Vec2 collisionVelocity(const Collision2D& coll);
};

} // namespace game
