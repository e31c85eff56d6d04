#pragma once
#include "opponents/ArenaPickup.h"

namespace game {

// The super-arrow pickup: the next shot pierces armour and shields.
class SuperArrowPickup : public ArenaPickup {
    GAME_COMPONENT(SuperArrowPickup)
public:
    SuperArrowPickup() { kind = "superArrow"; }
};

} // namespace game
