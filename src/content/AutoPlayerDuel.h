#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {
class Engine;
class TwoPlayerController;
} // namespace game

namespace game::content {

// The demo bot's duel: it plays both sides at once with two fingers, each pressing on its own
// half, pulling back and letting go at the other player, with a human spread.
class DuelPlayer {
public:
    // Plays while a duel is up; false when there is none (the match bot plays instead).
    bool afterFrame(Engine& engine, int frame);
    // "Duel: left 5, right 3, left wins, 92.4 simulated seconds"; empty when no duel was seen.
    std::string resultLine() const;

private:
    struct Side {
        enum class Phase { Wait, Pull, Hold } phase = Phase::Wait;
        int next = 60;
        int pullFrames = 0, pullDone = 0;
        Vec2 press, drag; // screen pixels
    };
    void play(Engine& engine, int frame, int side);
    Side sides_[2];
    Ref<TwoPlayerController> duel_;
    bool seen_ = false;
    int left_ = 0, right_ = 0;
    bool over_ = false;
    double start_ = 0, seconds_ = 0;
};

} // namespace game::content
