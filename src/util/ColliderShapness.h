#pragma once
#include "platform/core/Component.h"

namespace game {

// How sharp an object is when a limb hits it (1 = an ordinary blunt hit).
class ColliderShapness : public Component {
    GAME_COMPONENT(ColliderShapness)
public:
    float sharpness = 1;

    ColliderShapness* setSharpness(float value) {
        sharpness = value;
        return this;
    }
};

} // namespace game
