#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Text;

// The match's elapsed-time label, "mm:ss", refreshed five times a second.
class CountupController : public Component {
    GAME_COMPONENT(CountupController)
public:
    Ref<Text> label;
    float time = -1; // below 0: not set yet
    bool stopped = false;

    void resetTime(float latency);
    void stopCount();
    static std::string format(float seconds);

    void awake() override;
    void update() override;

private:
    float sinceShown_ = 1;
};

// Time left until the next local midnight, "h:mm:ss", once a second.
class TimeToDayEndController : public Component {
    GAME_COMPONENT(TimeToDayEndController)
public:
    Ref<Text> label;
    static std::string format(int secondsLeft);
    void onEnable() override;
    void onDisable() override;
};

// Marks the pause screen.
class PauseMenuController : public Component {
    GAME_COMPONENT(PauseMenuController)
};

} // namespace game
