#pragma once
#include "platform/core/Component.h"

namespace game {

// How sharp an object is when a limb hits it (1 = an ordinary blunt hit).
class ColliderSharpness : public Component {
    GAME_COMPONENT(ColliderSharpness)
public:
    float sharpness = 1;

    ColliderSharpness* setSharpness(float value) {
        sharpness = value;
        return this;
    }
};

} // namespace game
