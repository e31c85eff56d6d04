#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace game {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads; Escape is also the phone's back key.
enum class Key : uint16_t {
    Unknown, Escape, Space, Enter, Left, Right, Up, Down, A, D, S, W, F1, F2, F3, F12, Count
};

// A game controller's buttons and axes, in SDL's game-controller layout.
enum class PadButton : uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
// Sticks read -1..1 with y up; triggers 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

struct Gamepad {
    static constexpr size_t buttonCount = static_cast<size_t>(PadButton::Count);
    static constexpr size_t axisCount = static_cast<size_t>(PadAxis::Count);
    int id = 0; // the source's identifier for this controller while it stays plugged in
    float axes[axisCount] = {};
    bool held[buttonCount] = {}, pressed[buttonCount] = {}, released[buttonCount] = {};

    float axis(PadAxis a) const { return axes[static_cast<size_t>(a)]; }
    bool button(PadButton b) const { return held[static_cast<size_t>(b)]; }
    bool buttonDown(PadButton b) const { return pressed[static_cast<size_t>(b)]; }
    bool buttonUp(PadButton b) const { return released[static_cast<size_t>(b)]; }
};

// Input state for one frame. Sources (SDL, scripts) push raw events before the frame;
// the frame's reads then see Began/Ended phases and key/button down/up edges exactly once.
class Input {
public:
    // ---- reads (the behaviour code) ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_.at(i); }
    const std::vector<Touch>& touches() const { return touches_; }
    // The touch of one finger this frame, or null when that finger is not down.
    const Touch* findTouch(int fingerId) const {
        for (auto& t : touches_)
            if (t.fingerId == fingerId) return &t;
        return nullptr;
    }
    Vec2 mousePosition() const { return mouse_; }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    // Wheel notches this frame; y > 0 is away from the user.
    Vec2 mouseScrollDelta() const { return wheel_; }
    bool key(Key k) const { return keyHeld_[idx(k)]; }
    bool keyDown(Key k) const { return keyDown_[idx(k)]; }
    bool keyUp(Key k) const { return keyUp_[idx(k)]; }
    bool backKeyDown() const { return keyDown(Key::Escape); }
    // Plugged-in game controllers in the order they arrived; one unplugged leaves the rest in
    // order, so a second player's pad becomes the first when the first is pulled out.
    int padCount() const { return static_cast<int>(pads_.size()); }
    const Gamepad* pad(int slot) const { return slot >= 0 && slot < padCount() ? &pads_[static_cast<size_t>(slot)] : nullptr; }
    bool quitRequested() const { return quit_; }
    // When set, the mouse also acts as finger 0 (desktop play of touch-only code).
    bool simulateTouchWithMouse = false;

    // ---- writes (sources) ----
    void pushTouch(int fingerId, TouchPhase phase, Vec2 screenPos);
    void pushMouseMove(Vec2 screenPos);
    void pushMouseButton(int button, bool down, Vec2 screenPos);
    void pushKey(Key k, bool down);
    void pushMouseWheel(Vec2 notches);
    void pushPadConnected(int padId, bool connected);
    void pushPadButton(int padId, PadButton b, bool down);
    void pushPadAxis(int padId, PadAxis a, float value);
    void requestQuit() { quit_ = true; }

    // ---- recording ----
    // One raw event as a source pushed it, before the frame applies it.
    struct Pending {
        enum Kind { TouchEv, MouseMove, MouseButton, KeyEv, Wheel, PadPlug, PadButtonEv, PadAxisEv } kind;
        int id;
        TouchPhase phase;
        Vec2 pos;
        bool down;
        Key key;
    };
    // Sees every event pushed (a replay recorder listens here).
    std::function<void(const Pending&)> onEvent;
    // Queues an event as recorded; the push calls above all end here.
    void pushEvent(const Pending& e) {
        if (onEvent) onEvent(e);
        pending_.push_back(e);
    }
    // Frame boundaries: begin applies queued events, end clears the edges.
    void beginFrame();
    void endFrame();

private:
    static size_t idx(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0; }
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    std::vector<Gamepad> pads_;
    Vec2 mouse_;
    Vec2 wheel_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    bool keyHeld_[static_cast<size_t>(Key::Count)] = {}, keyDown_[static_cast<size_t>(Key::Count)] = {},
         keyUp_[static_cast<size_t>(Key::Count)] = {};
    bool quit_ = false;
};

} // namespace game
