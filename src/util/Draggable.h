#pragma once
#include "platform/core/Component.h"

namespace game {

// Follows the pointer while a press that began on the object's collider is held.
class Draggable : public Component {
    GAME_COMPONENT(Draggable)
public:
    void update() override;
    void onDisable() override { dragging_ = false; }

private:
    bool dragging_ = false;
};

} // namespace game
