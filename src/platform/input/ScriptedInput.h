#pragma once
#include <map>
#include <vector>

#include "platform/input/Input.h"

namespace game {

// A timeline of input for tests and demo bots. Steps are laid end to end in frames; call
// pump() once between frames and it pushes that frame's events into the input state.
// Positions are screen pixels (origin bottom-left, y up), as the SDL source reports them.
// Pointer -1 is the mouse's left button; 0 and up are touch fingers.
class ScriptedInput {
public:
    static constexpr int Mouse = -1;

    // Press at a point (one frame).
    ScriptedInput& press(Vec2 at, int pointer = Mouse);
    // Move a held pointer to a point in even steps over the given frames (at least one).
    // The mouse may also move while no button is down (hovering).
    ScriptedInput& dragTo(Vec2 to, int frames = 10, int pointer = Mouse);
    // Lifts at the pointer's last scripted point (the origin if this script never placed it).
    ScriptedInput& release(int pointer = Mouse);
    // Press, then release on the next frame at the same point.
    ScriptedInput& tap(Vec2 at, int pointer = Mouse);
    // Press, drag and release: the whole gesture.
    ScriptedInput& swipe(Vec2 from, Vec2 to, int frames = 10, int pointer = Mouse);
    ScriptedInput& keyDown(Key k);
    ScriptedInput& keyUp(Key k);
    // Down, then up on the next frame.
    ScriptedInput& keyPress(Key k);
    ScriptedInput& wait(int frames);
    // The next step starts on the same frame as the previous one: two fingers at once.
    ScriptedInput& sameTime();

    // Pushes the events of the current frame; false once the script is over.
    bool pump(Input& input);
    bool done() const { return frame_ >= length(); }
    int length() const { return cursor_ > lastEventFrame_ ? cursor_ : lastEventFrame_ + 1; }
    int frame() const { return frame_; }
    void rewind() { frame_ = 0; }

private:
    struct Ev {
        enum Kind { Down, Move, Up, KeyDown, KeyUp } kind;
        int pointer;
        Vec2 pos;
        Key key;
    };
    void add(int frame, Ev e);
    void advance(int frames);

    std::map<int, std::vector<Ev>> frames_;
    std::map<int, Vec2> lastPos_; // where each pointer was left by the script
    int cursor_ = 0;              // first frame of the next step
    int stepStart_ = 0;           // first frame of the previous step
    int lastEventFrame_ = -1;
    int frame_ = 0;
};

} // namespace game
