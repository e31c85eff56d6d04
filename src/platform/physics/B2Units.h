#pragma once
// Canvas units <-> Box2D metres, for the physics layer's own sources (pulls in Box2D).
#include <box2d/box2d.h>

#include "platform/physics/PhysicsTypes.h"

namespace game::physics {

inline b2Vec2 toB2(Vec2 v) { return {v.x * MetresPerUnit, v.y * MetresPerUnit}; }
inline Vec2 fromB2(const b2Vec2& v) { return {v.x * UnitsPerMetre, v.y * UnitsPerMetre}; }

} // namespace game::physics
