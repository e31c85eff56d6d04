#pragma once
#include <string>
#include <vector>

namespace game {
class GameObject;
}

namespace game::content {

// The arena pickups, the bomb, the explosion and the rainbow volley.
void registerPickupTemplates();
// The pickups a level's dropper chooses from.
const std::vector<std::string>& pickupNames();

// The item panel of a match, under `hud`; mirrored for a right hand.
void buildItemPanel(GameObject* hud, bool rightHand);

} // namespace game::content
