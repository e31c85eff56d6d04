#pragma once
#include <functional>

namespace game::content {

// The demo bot at a cleared stage's prize, as a player would: refreshes the offer while it
// can, deals, taps a card, asks the video to double the prize once and keeps it otherwise.
struct StageRewardBot {
    bool doublingAsked = false;
    int nextCard = 0;
    // Taps the next button of the stage reward through `tapButton` (by object name); true
    // when it tapped. False when no stage reward is up.
    bool turn(const std::function<bool(const char*)>& tapButton);
};

} // namespace game::content
