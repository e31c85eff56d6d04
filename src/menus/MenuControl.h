#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTween.h"

namespace game {

// The main menu's controller. So far only the shared state that the scene utilities read.
class MenuControl : public Component {
    GAME_COMPONENT(MenuControl)
public:
    // A match is being played (the menu is closed).
    static inline bool isPlay = false;
    // The menu's background slide; panels that stop time play it backwards.
    static inline Ref<TweenPosition> TweenposBG;
};

} // namespace game
