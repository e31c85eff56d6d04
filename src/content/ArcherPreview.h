#pragma once
#include <string>

#include "platform/math/Vec.h"

namespace game {
class GameObject;
} // namespace game

namespace game::content {

// An archer's own figure drawn small on a card: a copy of its template's pictures only (no
// bodies, joints or fighter parts, so nothing in a match ever sees it), standing in its idle
// loop. Its feet rest at `feet` in the parent; `height` is the standing figure's height there.
// The returned object carries the Animation with the "Idle" and "upgrade" states.
GameObject* buildArcherPreview(GameObject* parent, const std::string& templateName, Vec2 feet, float height);

} // namespace game::content
