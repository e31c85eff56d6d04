#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Transform;

// Mirrors the item panel to the other side for right-handed players; `items` (labels, icons)
// are mirrored along so they read the right way round.
class ItemPanelFlip : public Component {
    GAME_COMPONENT(ItemPanelFlip)
public:
    std::vector<Ref<Transform>> items;
    void rightHand(bool rightHand);
};

} // namespace game
