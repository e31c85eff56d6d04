#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace game {

// While any register is switched on, UpdateTimeScale stops game time (an open panel pauses
// the match).
class StopTimeRegister : public Component {
    GAME_COMPONENT(StopTimeRegister)
public:
    static inline std::vector<StopTimeRegister*> instances;

    static void UpdateTimeScale();

    void onEnable() override;
    void onDisable() override;
};

} // namespace game
