#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class RectTransform;
class Transform;

// The bow string: two segments from the bow tips to the pull point.
class LineDrawer : public Component {
    GAME_COMPONENT(LineDrawer)
public:
    Ref<Transform> point1, point2, center;
    Ref<RectTransform> line1, line2;
    bool released = false;

    // From now on the pull point rests between the tips.
    void reset() { released = true; }
    void awake() override;
    void lateUpdate() override;

private:
    void draw(RectTransform* line, Transform* from, Transform* to);
};

} // namespace game
