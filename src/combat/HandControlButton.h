#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;

// The settings button that picks the control hand.
class HandControlButton : public Component {
    GAME_COMPONENT(HandControlButton)
public:
    Ref<GameObject> rightHand, leftHand;

    void setLeftHand(bool isLeftHand);
    void awake() override;
    void onEnable() override { refresh(); }

private:
    void refresh();
};

// Marks the aiming guide's view; it has no behaviour.
class AimingGuideViewController : public Component {
    GAME_COMPONENT(AimingGuideViewController)
public:
    void update() override {}
    void start() override {}
};

} // namespace game
