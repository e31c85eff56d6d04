#pragma once
#include "platform/math/Vec.h"

namespace game {
class GameObject;
}

namespace game::content {

// A boss's head as its figure wears it (skin, helmet, mask, crown), drawn from the roster's
// look into a square of `size`, for the ladder and the stage reward. Named "Portrait".
GameObject* bossPortrait(GameObject* parent, int weaponId, Vec2 pos, float size);

} // namespace game::content
