#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

class Transform;

// A moving platform: runs along the children of `points` at a constant speed.
class MovableObject : public Component {
    GAME_COMPONENT(MovableObject)
public:
    float speed = 100;
    Ref<Transform> points;
    int loopType = 1; // 0 once, 1 restart from the first point, 2 back and forth
    std::vector<Ref<Transform>> childs;

    void move();
    static float distance(const std::vector<Vec3>& paths);
    void stopMove();
    void Move();
    void start() override;

private:
    std::vector<Vec3> path() const;
};

} // namespace game
