#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class ParticleSystem;

// One blood splash: a short burst from the child "BloodParticleSystem", then it clears itself.
class BloodController : public Component {
    GAME_COMPONENT(BloodController)
public:
    float angle = 0; // emission tilt, degrees
    float duration = 1;
    float lifeTime = 5;
    float rateOverTimeScale = 1;
    Ref<ParticleSystem> particle;

    // Splashes do not collide with anything, whatever is asked.
    void enableCollision(bool) {}

    void awake() override;
    void start() override;
};

} // namespace game
