#include "combat/BloodController.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void BloodController::awake() {
    if (!particle)
        if (GameObject* p = gameObject()->find("BloodParticleSystem")) particle = p->getComponent<ParticleSystem>();
}

// Read here, not on waking: the hit sets the numbers on the fresh copy first.
void BloodController::start() {
    if (ParticleSystem* ps = particle.get()) {
        ps->stop(true);
        ps->emissionRate *= rateOverTimeScale;
        ps->duration = duration;
        ps->startLifetime = lifeTime;
        ps->tilt = -angle;
        ps->play();
    }
    destroy(gameObject(), duration + lifeTime);
}

} // namespace game
