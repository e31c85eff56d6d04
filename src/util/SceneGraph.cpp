/*
 * Walks object and transform hierarchies and gathers what it meets into new vectors of plain
 * pointers, and reads the velocity out of a collision. A null starting object or transform gives
 * an empty vector.
 */
#include "util/SceneGraph.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

std::vector<GameObject*> SceneGraph::getAllChildren(const GameObject* gameObject) {
    if (!gameObject) return {};
    return gameObject->descendantsBreadthFirst(true);
}

std::vector<Collider2D*> SceneGraph::getAllCollider2D(const std::vector<GameObject*>& list, bool enable) {
    std::vector<Collider2D*> out;
    for (GameObject* go : list) {
        if (!go) continue;
        // One object can add several colliders, and null list entries have already been skipped.
        for (Collider2D* c : go->getComponents<Collider2D>())
            if (!enable || c->enabled()) out.push_back(c);
    }
    return out;
}

std::vector<Transform*> SceneGraph::getParents(Transform* transform) {
    std::vector<Transform*> out;
    for (Transform* t = transform; t; t = t->parent())
        out.push_back(t);
    return out;
}

Vec2 SceneGraph::collisionVelocity(const Collision2D& coll) { return coll.relativeVelocity; }

} // namespace game
