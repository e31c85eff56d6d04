#pragma once
#include <memory>

namespace game {
class Engine;
}

namespace game::content {

// A demo player for the player's side: it presses on the aiming surface, drags and lets go
// like a finger would, aiming at the nearest target with a human spread.
class AutoPlayer {
public:
    // Call once after every frame; the input it gives lands in the next frame.
    void afterFrame(Engine& engine, int frame);

private:
    enum class Phase { Wait, Pull, Hold } phase_ = Phase::Wait;
    int next_ = 90; // first shot after a moment to look around
    int pullFrames_ = 0, pullDone_ = 0;
    float pressX_ = 0, pressY_ = 0, dragX_ = 0, dragY_ = 0;
};

} // namespace game::content
