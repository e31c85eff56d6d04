#pragma once
#include <array>
#include <cfloat>
#include <cstdint>

#include "platform/math/Vec.h"

namespace game {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

namespace physics {
// Canvas units per Box2D metre. Box2D is tuned for moving objects of 0.1 to 10 m at up to
// ~100 m/s: with 100 units = 1 m a 100-unit arrow is 1 m long, a 20-unit limb is 0.2 m, a
// 600 units/s shot is 6 m/s and the 1280-unit arena is 12.8 m, all well inside that range.
inline constexpr float UnitsPerMetre = 100.f;
inline constexpr float MetresPerUnit = 1.f / UnitsPerMetre;
// Settings read from data use the largest float for "unlimited"; both it and infinity mean that.
inline bool isUnlimited(float v) { return !(v < FLT_MAX); }
} // namespace physics

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };
enum class CollisionDetectionMode2D : uint8_t { Discrete, Continuous };
enum class RigidbodySleepMode2D : uint8_t { NeverSleep, StartAwake, StartAsleep };

// Bit flags; combine with |.
enum RigidbodyConstraints2D : uint8_t {
    ConstraintsNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(uint8_t(a) | uint8_t(b));
}

struct ContactPoint2D {
    Vec2 point;          // world point, canvas units
    Vec2 normal;         // points from the other collider towards the one receiving the report
    float separation = 0; // negative while overlapping, canvas units
    // The same view as the Collision2D that carries the point.
    Collider2D* collider = nullptr;      // the other collider
    Collider2D* otherCollider = nullptr; // the receiver's own
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Vec2 relativeVelocity;
};

// What a collision report carries, seen from the object that receives it. Pointers are valid
// during the report; keep a Ref if you need one later.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;     // body of the other collider, if it has one
    Rigidbody2D* otherRigidbody = nullptr;
    // Other body's velocity minus the receiver's, units/s. For enter reports it is measured when
    // the contact began, before the solver separated the two.
    Vec2 relativeVelocity;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
    const ContactPoint2D& contact(int i) const { return contacts[size_t(i)]; }
};

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0; // canvas units from the origin
    float fraction = 0; // 0..1 along the cast
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

struct JointAngleLimits2D {
    float min = 0; // degrees
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;        // degrees per second
    float maxMotorTorque = 10000; // mass * units^2 / s^2
};

} // namespace game
