/*
 * Builds a frame-indexed timeline of input events and plays it back into an Input. Each step
 * writes its events at the cursor and then moves the cursor past itself, so chained calls follow
 * one another. Playback has its own frame counter and leaves the stored events in place, so a
 * script can be rewound and pumped again.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace game {

void ScriptedInput::add(int frame, Ev e) {
    frames_[frame].push_back(e);
    lastEventFrame_ = std::max(lastEventFrame_, frame);
}

void ScriptedInput::advance(int frames) {
    // Remembering where the step began is what lets sameTime put the next one beside it.
    stepStart_ = cursor_;
    cursor_ += frames;
}

ScriptedInput& ScriptedInput::press(Vec2 at, int pointer) {
    add(cursor_, {Ev::Down, pointer, at, Key::Unknown});
    lastPos_[pointer] = at;
    advance(1);
    return *this;
}

ScriptedInput& ScriptedInput::dragTo(Vec2 to, int frames, int pointer) {
    if (frames < 1) {
        Log::warning("A scripted drag needs at least one frame; using one");
        frames = 1;
    }
    auto it = lastPos_.find(pointer);
    // With no earlier position for this pointer, the drag starts at its target, so every move
    // event lands on the same point.
    Vec2 from = it != lastPos_.end() ? it->second : to;
    // Counting from 1 skips the starting point and ends exactly on the target: x 0 to 100 over 4
    // frames gives 25, 50, 75, 100.
    for (int i = 1; i <= frames; ++i)
        add(cursor_ + i - 1, {Ev::Move, pointer, Vec2::lerp(from, to, static_cast<float>(i) / frames), Key::Unknown});
    lastPos_[pointer] = to;
    advance(frames);
    return *this;
}

ScriptedInput& ScriptedInput::release(int pointer) {
    auto it = lastPos_.find(pointer);
    Vec2 at = it != lastPos_.end() ? it->second : Vec2{};
    add(cursor_, {Ev::Up, pointer, at, Key::Unknown});
    advance(1);
    return *this;
}

ScriptedInput& ScriptedInput::tap(Vec2 at, int pointer) {
    int start = cursor_;
    press(at, pointer).release(pointer);
    // The inner press and release each moved the step start; restoring it makes sameTime overlap
    // the whole tap, not just its release.
    stepStart_ = start;
    return *this;
}

ScriptedInput& ScriptedInput::swipe(Vec2 from, Vec2 to, int frames, int pointer) {
    int start = cursor_;
    press(from, pointer).dragTo(to, frames, pointer).release(pointer);
    stepStart_ = start;
    return *this;
}

ScriptedInput& ScriptedInput::keyDown(Key k) {
    add(cursor_, {Ev::KeyDown, 0, {}, k});
    advance(1);
    return *this;
}

ScriptedInput& ScriptedInput::keyUp(Key k) {
    add(cursor_, {Ev::KeyUp, 0, {}, k});
    advance(1);
    return *this;
}

ScriptedInput& ScriptedInput::keyPress(Key k) {
    int start = cursor_;
    keyDown(k).keyUp(k);
    stepStart_ = start;
    return *this;
}

ScriptedInput& ScriptedInput::wait(int frames) {
    advance(std::max(0, frames));
    return *this;
}

ScriptedInput& ScriptedInput::sameTime() {
    // The cursor may end up before events already laid down. After a 12-frame swipe, sameTime and
    // a tap leave it at 2, yet length() still reports 12 through lastEventFrame_.
    cursor_ = stepStart_;
    return *this;
}

bool ScriptedInput::pump(Input& input) {
    if (done()) return false;
    auto it = frames_.find(frame_);
    if (it != frames_.end()) {
        for (const Ev& e : it->second) {
            const bool mouse = e.pointer < 0;
            switch (e.kind) {
            case Ev::Down:
                if (mouse) input.pushMouseButton(0, true, e.pos);
                else input.pushTouch(e.pointer, TouchPhase::Began, e.pos);
                break;
            case Ev::Move:
                if (mouse) input.pushMouseMove(e.pos);
                else input.pushTouch(e.pointer, TouchPhase::Moved, e.pos);
                break;
            case Ev::Up:
                if (mouse) input.pushMouseButton(0, false, e.pos);
                else input.pushTouch(e.pointer, TouchPhase::Ended, e.pos);
                break;
            case Ev::KeyDown: input.pushKey(e.key, true); break;
            case Ev::KeyUp: input.pushKey(e.key, false); break;
            }
        }
    }
    // Frames without events count too, so waits take up real pumps and return true.
    ++frame_;
    return true;
}

} // namespace game
