#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class Text;

// The continue offer's ten seconds: counts down on game time, shows whole seconds on its
// label and the share left on the offer's ring, and raises onCountFinish once at zero.
class CountdownController : public Component {
    GAME_COMPONENT(CountdownController)
public:
    float duration = 10;
    Event<> onCountFinish;
    float currentTime = 0;
    int jumpFrame = 2; // frames skipped before counting: the screen's first frames are its opening
    Ref<Text> text;
    bool stop = false;

    // (Re)starts counting from what is left.
    void resetTime();
    // "10" down to "01": the whole seconds left, rounded up.
    static std::string label(float currentTime);

    void awake() override;
    void update() override;

private:
    Routine labelLoop();
    void show();
    RoutineHandle label_;
    bool finished_ = false;
};

} // namespace game
