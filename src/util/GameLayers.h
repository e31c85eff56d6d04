#pragma once
#include "platform/physics/PhysicsLayers.h"

// The game's physics layers by number. The content names them and sets which pairs collide
// (content/GameLayers.h); the fight reads sides off these numbers, so they never move.
namespace game::GameLayers {

inline constexpr int Default = PhysicsLayers::Default;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = PhysicsLayers::IgnoreRaycast;
inline constexpr int Ground = 3;
inline constexpr int Water = 4;
// Canvas objects start here.
inline constexpr int UI = 5;
inline constexpr int Effect = 6;
inline constexpr int Pickup = 7;
// Rigs go to StickmanA or StickmanB by side, their arrows to ArrowA or ArrowB, and an arrow
// that sticks to StuckArrow, where nothing touches it any more.
inline constexpr int StickmanA = 8;
inline constexpr int ArrowA = 9;
inline constexpr int ShieldA = 10;
inline constexpr int Wall = 11;
inline constexpr int Item = 12;
inline constexpr int StuckArrow = 13;
inline constexpr int Boundary = 14;
inline constexpr int Bomb = 15;
inline constexpr int StickmanB = 16;
inline constexpr int ArrowB = 17;
inline constexpr int ShieldB = 18;
inline constexpr int Platform = 19;
inline constexpr int Ragdoll = 20;
inline constexpr int Debris = 21;
inline constexpr int Trigger = 22;
inline constexpr int Coin = 23;
inline constexpr int Popup = 24;
inline constexpr int Guide = 25;

} // namespace game::GameLayers
