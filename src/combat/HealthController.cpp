#include "combat/HealthController.h"

#include <algorithm>

namespace game {

void HealthController::start() { currentHealth = maxHealth; }

float HealthController::addHealth(float numberOfHealth) {
    if (died_) return currentHealth;
    currentHealth = std::clamp(currentHealth + numberOfHealth, 0.f, maxHealth);
    if (currentHealth <= 0) {
        died_ = true;
        onDie.raise();
    }
    return currentHealth;
}

} // namespace game
