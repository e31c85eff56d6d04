#pragma once
#include <string>

namespace game::content::figurepaths {

// Limb paths below a figure ("Stickman"), as the figure templates name them. The hip is turned a
// quarter left so the computer side's rig correction leaves it upright; its direct children
// carry the quarter back (+90).
inline const std::string kBody = "Hip/Body";
inline const std::string kHead = kBody + "/Head";
inline const std::string kArmF = kBody + "/ArmFront";
inline const std::string kForeF = kArmF + "/Forearm";
inline const std::string kArmB = kBody + "/ArmBack";
inline const std::string kForeB = kArmB + "/Forearm";
inline const std::string kLegF = "Hip/LegFront";
inline const std::string kShinF = kLegF + "/Shin";
inline const std::string kLegB = "Hip/LegBack";
inline const std::string kShinB = kLegB + "/Shin";

} // namespace game::content::figurepaths
