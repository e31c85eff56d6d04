#pragma once
#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

// A touch area over a rect that works without the pointer event system (the guides' "tap
// here"): onTouchDown on a press inside, onClicked when that press ends inside.
class RectTransformTouch : public Component {
    GAME_COMPONENT(RectTransformTouch)
public:
    Ref<RectTransform> rectTransform;
    Event<> onTouchDown;
    Event<> onClicked;
    bool inTouchDown = false;

    void start() override;
    void update() override;

private:
    bool inside(Vec2 screenPx);
    bool warnedNoCamera_ = false;
};

} // namespace game
