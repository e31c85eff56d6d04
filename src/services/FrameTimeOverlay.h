#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Text;

// The diagnostic frame-time read-out: smoothed milliseconds and frames per second, yellow, at
// the top left, in a font 2 % of the screen high.
class FrameTimeOverlay : public Component {
    GAME_COMPONENT(FrameTimeOverlay)
public:
    float deltaTime = 0;
    Ref<Text> label;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    Ref<class GameObject> canvas_;
};

} // namespace game
