#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"

namespace game {

class GameObject;

// A piece of a rig that flies off when its owner dies. Sits disabled until then.
class BreakawayPiece : public Component {
    GAME_COMPONENT(BreakawayPiece)
public:
    float lifeTime = 3;
    Vec2 breakForceMin{-100, 150}, breakForceMax{100, 300};
    Ref<GameObject> replacement; // thrown instead of this piece, if set
    Event<> onBreakOut;

    // The throw impulse; mirrored pieces throw the other way.
    Vec2 throwImpulse();
    void start() override;
};

} // namespace game
