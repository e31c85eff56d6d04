#pragma once
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

class b2Body;

namespace game {

class Component;
class GameObject;
class Rigidbody2D;
class Collider2D;
class RectTransform;

namespace physics {

// One Box2D body and the transform it follows or drives (a Rigidbody2D, or a collider that
// has no body above it and so sits on a static body of its own).
struct BodyLink {
    // Read by every step's sync and write-back, so kept together at the front.
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    const GameObject* object = nullptr; // the transform's
    RectTransform* rect = nullptr;      // the same transform when it is a rect (no casts per step)
    Rigidbody2D* rb = nullptr;
    // Place in the hierarchy, kept between steps while it holds: the body right above, the
    // direct parent object, depth and a mix of every ancestor (a reparent anywhere changes it).
    BodyLink* parentLink = nullptr;
    const GameObject* parentObject = nullptr;
    uint32_t stamp = 0;  // the step `cur` belongs to
    int depth = 0;
    bool fresh = true;        // force the next sync
    bool bodyAbove = false;   // some ancestor, not only the parent, carries a body
    bool moved = true;        // the sync had to move the body this step: the ones below look again
    // The change counts of the transform and of the parent body's transform when `last` was
    // last true of them: both unchanged under an unmoved parent body means the same pose.
    uint32_t seen = 0, parentSeen = 0;
    bool synced = false; // worked out in full once since the body was made
    // World matrix this step, the transform's world matrix when body and transform last
    // agreed, and the local position `cur` came from.
    Affine2 cur{};
    Affine2 last{};
    Vec3 localPos;
    Vec2 scale{1, 1};   // signed world scale the fixtures were built with (mirror on x)
    uint32_t invStamp = 0; // the step `inv` belongs to
    Affine2 inv{};       // inverse of `cur`, for the bodies right below
    Affine2 parentCur{}; // the parent's world matrix when no body is above
    uintptr_t chain = 0;
    Collider2D* collider = nullptr; // the owner when there is no Rigidbody2D
    int index = -1;     // slot in the world's list
};

// World matrix straight from the local values: no trigonometry, so the per-step sync of a few
// hundred bodies stays cheap. Rotations are about z only.
Affine2 localMatrix(const Transform* t, Vec3* localPosition = nullptr);
Affine2 worldMatrix(const Transform* t);

// Splits a world matrix into position, angle (radians) and signed scale (a mirror goes on x).
struct Pose {
    Vec2 position;
    float angle = 0;
    Vec2 scale{1, 1};
};
Pose decompose(const Affine2& m);
bool nearlyEqual(const Affine2& a, const Affine2& b);

} // namespace physics
} // namespace game
