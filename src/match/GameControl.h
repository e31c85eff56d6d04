#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Image;

// The level's running state that the fight reads: whether the match is lost, the level
// progress counter and whether a boss is being brought in.
class GameControl : public Component {
    GAME_COMPONENT(GameControl)
public:
    static Ref<GameControl> gamecontrol;
    static bool isLose;
    static float CurrentIndex;
    static bool sinhBoss;
    static bool KillBoss;  // spawning is blocked: the boss is announced or alive
    Ref<Image> CurrentTiendo; // the level progress bar
    float IndexTarget = 6;    // progress needed before the boss comes
    float tiendo = 0;         // last fill of the progress bar

    // Fills the progress bar from CurrentIndex; a full bar starts the boss phase.
    void ChangeStatusSlider();

    void awake() override;
    void onDestroy() override;
};

} // namespace game
