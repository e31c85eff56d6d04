#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/math/Vec.h"

namespace game {

class DragConsoleController;

// Aims a console without a pointer, from keys or a game controller. Up and down raise and
// lower the aim; the key towards the archer's back pulls the string harder, the one towards
// the target softer; the shoot key lets go. A controller's left stick pulls like a finger
// (back, away from the target), its d-pad works as the keys, and A, the right trigger or the
// right shoulder shoot. The drag runs through the console, so the pointers, the line, the
// bent bow and the shot are the ones a finger makes.
class KeyAimController : public Component {
    GAME_COMPONENT(KeyAimController)
public:
    struct Keys {
        Key up, down, left, right, shoot;
    };
    static constexpr int anyPad = -2; // every plugged-in controller aims here
    static constexpr int noPad = -1;

    std::vector<Keys> keys;
    int padSlot = noPad; // which controller, by its arrival order
    float elevationSpeed = 45; // degrees a second while held
    float pullSpeed = 220;     // drag units a second while held
    float elevation = 20;      // degrees above the line towards the target; kept between shots
    float pull = 200;          // drag length; kept between shots
    float deadZone = 0.25f;
    Ref<DragConsoleController> console;

    bool aiming() const { return driving_; }
    // The drag vector of the current aim: from where the finger would be back to the press point.
    Vec2 dragVector() const;

    void awake() override;
    void update() override;

private:
    float facing() const; // +1 for an archer facing right, -1 facing left
    Vec2 anchor() const;
    void clampAim();
    bool driving_ = false;
    bool triggerHeld_ = false;
};

} // namespace game
