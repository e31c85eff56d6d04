#pragma once
#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"

namespace game {

// Colliders that keep the shape of their object's layout rect: centred on the rect and refitted
// whenever its size changes. The collider is added when the object has none.
class BoxColliderFitter : public Component {
    GAME_COMPONENT(BoxColliderFitter)
public:
    Ref<BoxCollider2D> boxCollider;
    Ref<RectTransform> rectTransform;

    void awake() override;
    void onRectTransformDimensionsChange() override { fit(); }
    void fit();
};

// Lies along the rect's longer side.
class CapsuleColliderFitter : public Component {
    GAME_COMPONENT(CapsuleColliderFitter)
public:
    Ref<CapsuleCollider2D> capsuleCollider;
    Ref<RectTransform> rectTransform;

    void awake() override;
    void onRectTransformDimensionsChange() override { fit(); }
    void fit();
};

// The largest circle inside the rect. The field keeps its old name although it holds a circle.
class CircleColliderFitter : public Component {
    GAME_COMPONENT(CircleColliderFitter)
public:
    Ref<CircleCollider2D> boxCollider;
    Ref<RectTransform> rectTransform;

    void awake() override;
    void onRectTransformDimensionsChange() override { fit(); }
    void fit();
};

} // namespace game
