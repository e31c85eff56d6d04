#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

// One slot's count: the number owned, or the coin price once none is left.
class ItemCountLabel : public Component {
    GAME_COMPONENT(ItemCountLabel)
public:
    std::string type; // "health", "superArrow", "shield" or "Rainbow", any case
    // The inventory count of a slot type; 0 for an unknown one.
    static int countOf(const std::string& type);
    void UpdateNumberCount();
    void start() override { UpdateNumberCount(); }
    void onEnable() override { UpdateNumberCount(); }
};

} // namespace game
