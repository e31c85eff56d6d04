#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class AudioClip;
class AudioSource;
class RectTransform;
class StickmanArcherCharacter;

// A character's hit points and its bar. onDie fires once, when they first run out; after that
// the health takes no more changes.
class HealthController : public Component {
    GAME_COMPONENT(HealthController)
public:
    float maximumHealth = 100;
    Event<> onDie;
    float currentHealth = 100;
    Ref<RectTransform> healthTop; // the bar's fill, child "Top"
    Ref<AudioSource> audioSource;
    bool lowHealthAlert = false;
    std::shared_ptr<AudioClip> lowHealth50;
    std::shared_ptr<AudioClip> lowHealth25;
    Ref<StickmanArcherCharacter> character;

    // Negative to damage. Kept within 0..maximumHealth.
    void addHealth(float value);
    void updateUI();
    void updateLowHealthSound();
    // The fill the bar shows for a share of health: a living character always shows a sliver.
    static float barFill(float ratio);
    // Starting health of a computer character at level L.
    static float enemyHealth(float level, int type, bool chiefBoss, bool challengeMode, int secondsInMatch);
    bool died() const { return died_; }

    void awake() override;
    void start() override;

private:
    bool died_ = false;
};

} // namespace game
