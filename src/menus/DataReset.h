#pragma once
#include "platform/core/Component.h"

namespace game {

// The data reset: every stored key goes, the scene loads again and the game quits.
class DataReset : public Component {
    GAME_COMPONENT(DataReset)
public:
    void clearAllData();
};

} // namespace game
