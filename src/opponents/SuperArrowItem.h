#pragma once
#include "opponents/ItemInterface.h"

namespace game {

// The super-arrow pickup: the next shot pierces armour and shields.
class SuperArrowItem : public ItemInterface {
    GAME_COMPONENT(SuperArrowItem)
public:
    SuperArrowItem() { kind = "superArrow"; }
};

} // namespace game
