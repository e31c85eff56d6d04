#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace game {

// A character's hit points. Raises onDie once when they run out.
class HealthController : public Component {
    GAME_COMPONENT(HealthController)
public:
    float maxHealth = 100;
    float currentHealth = 100;
    bool lowHealthAlert = false;
    Event<> onDie;

    void start() override;
    // Adds (or with a negative number takes) health, kept within 0..maxHealth; returns the new value.
    float addHealth(float numberOfHealth);
    bool dead() const { return died_; }

private:
    bool died_ = false;
};

} // namespace game
