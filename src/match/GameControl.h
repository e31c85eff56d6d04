#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The level's running state that the fight reads: whether the match is lost, the level
// progress counter and whether a boss is being brought in.
class GameControl : public Component {
    GAME_COMPONENT(GameControl)
public:
    static Ref<GameControl> gamecontrol;
    static bool isLose;
    static int CurrentIndex;
    static bool sinhBoss;

    void awake() override;
    void onDestroy() override;
};

} // namespace game
