#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

class RectTransform;
class Transform;
struct Affine2;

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
    Vec2 localOf(const Transform* t, const Affine2& fromParent) const;
    void draw(RectTransform* line, Vec2 from, Vec2 to);
};

} // namespace game
