#pragma once
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/math/Vec.h"

class b2Body;

namespace game {

class Component;
class Rigidbody2D;
class Collider2D;
class RectTransform;

namespace physics {

// One Box2D body and the transform it follows or drives (a Rigidbody2D, or a collider that
// has no body above it and so sits on a static body of its own).
struct BodyLink {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    RectTransform* rect = nullptr;  // the same transform when it is a rect (cached: no casts per step)
    Rigidbody2D* rb = nullptr;
    Collider2D* collider = nullptr; // the owner when there is no Rigidbody2D
    Affine2 last{};     // the transform's world matrix when body and transform last agreed
    Vec2 scale{1, 1};   // signed world scale the fixtures were built with (mirror on x)
    int index = -1;     // slot in the world's list
    bool fresh = true;  // force the next sync
    // Per-step scratch: world matrix this step, hierarchy depth, the body right above.
    Affine2 cur{};
    Vec3 localPos;      // the transform's local position when `cur` was taken
    BodyLink* parentLink = nullptr;
    int depth = 0;
    uint32_t stamp = 0;
    bool awakeBefore = false; // awake when the step began: one that falls asleep in it still moved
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
