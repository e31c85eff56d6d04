/*
 * Stores the chosen control hand and shows the child object that matches it. The choice is read
 * back from the setting on each enable, so the button holds no copy of it.
 */
#include "combat/HandControlButton.h"

#include "platform/core/GameObject.h"
#include "progression/HandSetting.h"

namespace game {

void HandControlButton::awake() {
    if (!rightHand) rightHand = gameObject()->find("RightHand");
    if (!leftHand) leftHand = gameObject()->find("LeftHand");
}

void HandControlButton::setLeftHand(bool isLeftHand) {
    HandSetting::setLeftHand(isLeftHand);
    refresh();
}

void HandControlButton::refresh() {
    bool left = HandSetting::isLeftHand();
    if (GameObject* l = leftHand.get()) l->setActive(left);
    if (GameObject* r = rightHand.get()) r->setActive(!left);
}

} // namespace game
