#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;
class Transform;

// The dotted preview of a shot's path.
class BowGuideController : public Component {
    GAME_COMPONENT(BowGuideController)
public:
    Ref<GameObject> dotPrefab;
    int dotCount = 12;
    float previewTime = 1;
    Curve scaleCurve = Curve::linear(0, 1, 1, 0.5f);
    Curve colorCurve = Curve::linear(0, 1, 1, 0.2f);
    std::vector<Ref<Transform>> _dots;
    float dotSpacing = 5;

    // The path of a body launched with velocity v under acceleration a, in that colour.
    void preview(Vec2 v, Vec2 a, Color color);
    void hide();

    void onEnable() override;

private:
    void makeDots();
    bool distanceAdjusted_ = false;
    bool countAdjusted_ = false;
};

} // namespace game
