/*
 * Keeps two buttons in step with the stored hand setting. A tap goes through setLeftHand, which
 * stores the hand, swaps the visible button and marks a change for onDisable to act on.
 */
#include "menus/HandSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/HandSetting.h"
#include "services/SceneSwitcher.h"

namespace game {

void HandSwitch::start() {
    auto find = [&](const char* name) -> Button* {
        GameObject* go = gameObject()->find(name);
        return go ? go->getComponent<Button>() : nullptr;
    };
    leftHand = find("HandLeft");
    rightHand = find("HandRight");
    auto self = Ref<HandSwitch>(this);
    if (Button* b = leftHand.get())
        b->onClick.add([self] {
            if (self) self->setLeftHand(false);
        });
    if (Button* b = rightHand.get())
        b->onClick.add([self] {
            if (self) self->setLeftHand(true);
        });
    // Going through setLeftHand sets the right face but also marks a change, so the mark must be
    // cleared afterwards or closing untouched settings would reload the scene.
    setLeftHand(HandSetting::isLeftHand());
    hasChanged = false;
}

void HandSwitch::setLeftHand(bool left) {
    HandSetting::setLeftHand(left);
    if (Button* b = leftHand.get()) b->gameObject()->setActive(left);
    if (Button* b = rightHand.get()) b->gameObject()->setActive(!left);
    hasChanged = true;
}

void HandSwitch::onDisable() {
    if (resetScene && hasChanged) {
        hasChanged = false;
        SceneSwitcher::playingScene();
    }
}

} // namespace game
