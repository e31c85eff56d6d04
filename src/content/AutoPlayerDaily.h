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
    // A test or a run that wants the menu without gift visits can turn this off.
    bool openGifts = true;
};

} // namespace game::content
