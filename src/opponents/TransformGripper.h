#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Transform;

// Holds another transform at its own position, after everything else moved this frame.
class TransformGripper : public Component {
    GAME_COMPONENT(TransformGripper)
public:
    Ref<Transform> heldTransform;
    void lateUpdate() override;
};

} // namespace game
