#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace game {

// The button click as the services play it. The menus' sound player is one and registers
// itself as it wakes (the newest wins), so a service screen clicks without knowing the menus.
class ClickSoundPlayer : public Component {
public:
    static ClickSoundPlayer* instance() { return instanceOf<ClickSoundPlayer>(); }
    virtual void PlaySoundButton() = 0;
};

} // namespace game
