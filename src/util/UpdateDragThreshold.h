#pragma once
#include "platform/core/Component.h"

namespace game {

// Scales the pointer drag threshold with the screen's density, so a drag starts after the same
// physical distance on every phone.
class UpdateDragThreshold : public Component {
    GAME_COMPONENT(UpdateDragThreshold)
public:
    float referencePixelDrag = 8;

    void start() override { apply(); }
    void onRectTransformDimensionsChange() override { apply(); }

private:
    void apply();
};

} // namespace game
