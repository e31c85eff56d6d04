#pragma once
#include <cstdint>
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
    Unknown, Escape, Space, Enter, Left, Right, Up, Down, A, D, S, W, F1, F2, F12, Count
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
    bool quitRequested() const { return quit_; }
    // When set, the mouse also acts as finger 0 (desktop play of touch-only code).
    bool simulateTouchWithMouse = false;

    // ---- writes (sources) ----
    void pushTouch(int fingerId, TouchPhase phase, Vec2 screenPos);
    void pushMouseMove(Vec2 screenPos);
    void pushMouseButton(int button, bool down, Vec2 screenPos);
    void pushKey(Key k, bool down);
    void pushMouseWheel(Vec2 notches);
    void requestQuit() { quit_ = true; }
    // Frame boundaries: begin applies queued events, end clears the edges.
    void beginFrame();
    void endFrame();

private:
    static size_t idx(Key k) { return static_cast<size_t>(k) < static_cast<size_t>(Key::Count) ? static_cast<size_t>(k) : 0; }
    struct Pending {
        enum Kind { TouchEv, MouseMove, MouseButton, KeyEv, Wheel } kind;
        int id;
        TouchPhase phase;
        Vec2 pos;
        bool down;
        Key key;
    };
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    Vec2 mouse_;
    Vec2 wheel_;
    bool held_[3] = {}, down_[3] = {}, up_[3] = {};
    bool keyHeld_[static_cast<size_t>(Key::Count)] = {}, keyDown_[static_cast<size_t>(Key::Count)] = {},
         keyUp_[static_cast<size_t>(Key::Count)] = {};
    bool quit_ = false;
};

} // namespace game
