#pragma once
#include "platform/core/Component.h"

namespace game {

// The data reset: every stored key goes, the scene loads again and the game quits.
class ClearPlayerPref : public Component {
    GAME_COMPONENT(ClearPlayerPref)
public:
    void clearPlayerPref();
};

} // namespace game
