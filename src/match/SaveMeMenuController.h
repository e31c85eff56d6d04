#pragma once
#include "platform/core/Component.h"

namespace game {

// The continue offer after the player's first death. So far only the flag that a continue
// was bought, which the next figure update clears along with the match's reset.
class SaveMeMenuController : public Component {
    GAME_COMPONENT(SaveMeMenuController)
public:
    static bool buyCompleted;
};

} // namespace game
