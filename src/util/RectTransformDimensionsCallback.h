#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

namespace game {

// Calls onDimensionChanged with its rect whenever the rect's size changes.
class RectTransformDimensionsCallback : public Component {
    GAME_COMPONENT(RectTransformDimensionsCallback)
public:
    std::function<void(RectTransform*)> onDimensionChanged;
    Ref<RectTransform> _rectTransform;

    void awake() override;
    void onRectTransformDimensionsChange() override;
};

// Follows another rect's size (and place): exactly with `smaller`, else never shrinking below
// its own size.
class RectTransformCloneSize : public Component {
    GAME_COMPONENT(RectTransformCloneSize)
public:
    bool smaller = false;
    bool applyPositon = true;
    Ref<RectTransform> follow;
    Ref<RectTransform> _rectTransform;

    void awake() override;

private:
    void followChanged(RectTransform* followed);
};

// Sits on another rect every frame.
class RectTransformFollower : public Component {
    GAME_COMPONENT(RectTransformFollower)
public:
    Ref<RectTransform> destination;
    Ref<RectTransform> rectTransform;

    void awake() override;
    void update() override;
};

// Zeroes the parent rect's size along the chosen axes whenever this rect changes size, so that
// a stretching parent follows its children.
class ParentSizeUpdate : public Component {
    GAME_COMPONENT(ParentSizeUpdate)
public:
    bool horizontal = true;
    bool vertical = true;
    Ref<RectTransform> parentRectTransform;

    void awake() override;
    void onRectTransformDimensionsChange() override;

private:
    bool updating_ = false; // the parent's change comes back to stretching children
};

} // namespace game
