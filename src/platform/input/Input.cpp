/*
 * Turns raw input events into the state that game code reads for one frame. The push calls wrap
 * their arguments in a Pending record and queue it through pushEvent, which also shows it to the
 * onEvent hook. beginFrame applies the queue in arrival order, and endFrame clears the one-frame
 * edges and the wheel. A frame therefore runs push, beginFrame, reads, endFrame. Touches are aged
 * at the next beginFrame instead.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace game {

void Input::pushTouch(int fingerId, TouchPhase phase, Vec2 pos) {
    pushEvent({Pending::TouchEv, fingerId, phase, pos, false, Key::Unknown});
}
void Input::pushMouseMove(Vec2 pos) { pushEvent({Pending::MouseMove, 0, TouchPhase::Moved, pos, false, Key::Unknown}); }
void Input::pushMouseButton(int button, bool down, Vec2 pos) {
    pushEvent({Pending::MouseButton, button, TouchPhase::Began, pos, down, Key::Unknown});
}
void Input::pushMouseWheel(Vec2 notches) {
    pushEvent({Pending::Wheel, 0, TouchPhase::Moved, notches, false, Key::Unknown});
}
void Input::pushKey(Key k, bool down) { pushEvent({Pending::KeyEv, 0, TouchPhase::Began, {}, down, k}); }

void Input::pushPadConnected(int padId, bool connected) {
    pushEvent({Pending::PadPlug, padId, TouchPhase::Began, {}, connected, Key::Unknown});
}
void Input::pushPadButton(int padId, PadButton b, bool down) {
    pushEvent({Pending::PadButtonEv, padId, TouchPhase::Began, {static_cast<float>(b), 0}, down, Key::Unknown});
}
void Input::pushPadAxis(int padId, PadAxis a, float value) {
    pushEvent({Pending::PadAxisEv, padId, TouchPhase::Began, {static_cast<float>(a), value}, false, Key::Unknown});
}

void Input::beginFrame() {
    // Touches that ended last frame are gone; the rest are stationary until they move.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto findTouch = [&](int id) -> Touch* {
        for (auto& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    auto touchEvent = [&](int id, TouchPhase phase, Vec2 pos) {
        Touch* t = findTouch(id);
        if (phase == TouchPhase::Began) {
            if (!t) {
                touches_.push_back({id, pos, {}, TouchPhase::Began});
                return;
            }
            // A repeated press of a listed finger moves its entry instead of adding another, so
            // finger ids stay unique.
            t->deltaPosition += pos - t->position;
            t->position = pos;
            return;
        }
        if (!t) return; // a move or end for a finger we never saw
        // Deltas add up over the frame: from (100, 50), moves to (110, 50) and then (115, 48)
        // leave (15, -2).
        t->deltaPosition += pos - t->position;
        t->position = pos;
        if (phase == TouchPhase::Moved) {
            // Began must outlast a move in the same frame, or readers would miss the press.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        } else {
            t->phase = phase; // a press and release inside one frame reads as ended
        }
    };
    for (auto& p : pending_) {
        switch (p.kind) {
        case Pending::TouchEv: touchEvent(p.id, p.phase, p.pos); break;
        case Pending::MouseMove:
            mouse_ = p.pos;
            // held_[0] is the button as of this event, so hovering makes no touch.
            if (simulateTouchWithMouse && held_[0]) touchEvent(0, TouchPhase::Moved, p.pos);
            break;
        case Pending::MouseButton:
            mouse_ = p.pos;
            if (p.id >= 0 && p.id < 3) {
                // An edge needs a change of held state, so a repeated down gives none. A press and
                // release within one frame sets both edges and leaves the button not held.
                if (p.down && !held_[p.id]) down_[p.id] = true;
                if (!p.down && held_[p.id]) up_[p.id] = true;
                held_[p.id] = p.down;
                if (simulateTouchWithMouse && p.id == 0) touchEvent(0, p.down ? TouchPhase::Began : TouchPhase::Ended, p.pos);
            }
            break;
        case Pending::Wheel: wheel_ += p.pos; break;
        case Pending::PadPlug: {
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Gamepad& g) { return g.id == p.id; });
            // A second plug-in of a known id is ignored and keeps that pad's state. New pads go to
            // the end, which keeps the slots in arrival order.
            if (p.down && it == pads_.end()) pads_.push_back(Gamepad{.id = p.id});
            if (!p.down && it != pads_.end()) pads_.erase(it);
            break;
        }
        case Pending::PadButtonEv:
        case Pending::PadAxisEv: {
            auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Gamepad& g) { return g.id == p.id; });
            if (it == pads_.end()) break; // a controller we were never told of
            const auto n = static_cast<size_t>(p.pos.x);
            if (p.kind == Pending::PadAxisEv) {
                // std::clamp would pass a NaN through, so non-finite values become 0 first; 1.2
                // becomes 1.
                if (n < Gamepad::axisCount) it->axes[n] = std::isfinite(p.pos.y) ? std::clamp(p.pos.y, -1.f, 1.f) : 0.f;
            } else if (n < Gamepad::buttonCount) {
                if (p.down && !it->held[n]) it->pressed[n] = true;
                if (!p.down && it->held[n]) it->released[n] = true;
                it->held[n] = p.down;
            }
            break;
        }
        case Pending::KeyEv: {
            size_t k = idx(p.key);
            if (p.down && !keyHeld_[k]) keyDown_[k] = true;
            if (!p.down && keyHeld_[k]) keyUp_[k] = true;
            keyHeld_[k] = p.down;
            break;
        }
        }
    }
    pending_.clear();
}

// Held buttons, keys, axes and the mouse position carry over; without this call an edge would be
// seen again next frame.
void Input::endFrame() {
    wheel_ = {};
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    for (Gamepad& g : pads_) {
        std::fill(std::begin(g.pressed), std::end(g.pressed), false);
        std::fill(std::begin(g.released), std::end(g.released), false);
    }
}

} // namespace game
