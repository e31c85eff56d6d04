/*
 * Sets the sign of the x scale instead of toggling it, so repeating a call changes nothing and the
 * size is kept.
 */
#include "match/ItemPanelFlip.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void ItemPanelFlip::rightHand(bool right) {
    auto flip = [right](Transform* t) {
        if (!t) return;
        Vec3 s = t->localScale();
        s.x = right ? -std::abs(s.x) : std::abs(s.x);
        t->setLocalScale(s);
    };
    flip(transform());
    for (auto& t : items) flip(t.get());
}

} // namespace game
