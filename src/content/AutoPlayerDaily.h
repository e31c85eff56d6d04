#pragma once

namespace game {
class Engine;
}

namespace game::content {

// The demo bot's daily round: it collects the daily bonus, spins with its free ticket, and
// goes home from a won level to open a gift box that is due. It presses the buttons as a
// finger would, one a call.
class AutoPlayerDaily {
public:
    // True when it pressed something.
    bool act(Engine& engine);
    int bonusesCollected = 0, spins = 0, giftsOpened = 0;
    // Off for now: after a gift opened from the menu the menu can be left with no bar, which
    // stalls a long run (being looked into).
    bool openGifts = false;
};

} // namespace game::content
