#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class FigureHolder;
class Rigidbody2D;
class Transform;

// Carries a figure on a rigid body: the body moves (walks, is pushed), the figure follows it.
class StickmanMover : public Component {
    GAME_COMPONENT(StickmanMover)
public:
    Ref<Rigidbody2D> rigidBody;
    Ref<Transform> stickman;
    Ref<FigureHolder> figureHolder;
    bool moving = false;

    void setMovable(Transform* who);
    void resetPosition();
    void walk(float speed);
    void stopWalk();
    Routine moveBy(float speed);

    void awake() override;
    void update() override;
};

} // namespace game
