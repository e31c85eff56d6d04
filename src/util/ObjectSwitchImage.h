#pragma once
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace game {

// Switches the object's UI image between two pictures.
class ObjectSwitchImage : public Component {
    GAME_COMPONENT(ObjectSwitchImage)
public:
    SpriteHandle type1Sprite;
    SpriteHandle type2Sprite;

    void type1();
    void type2();

private:
    void show(const SpriteHandle& sprite);
};

} // namespace game
