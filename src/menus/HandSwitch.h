#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Button;

// The control-hand switch of the settings. Each face shows the current hand and switches to
// the other. With resetScene set, closing the settings after a change reloads the playing
// scene in the new hand's variant.
class HandSwitch : public Component {
    GAME_COMPONENT(HandSwitch)
public:
    bool resetScene = false;
    Ref<Button> leftHand, rightHand; // the children "HandLeft" and "HandRight"
    bool hasChanged = false;

    void start() override;
    void onDisable() override;
    void setLeftHand(bool left);
};

} // namespace game
