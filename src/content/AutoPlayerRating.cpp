/*
 * Reaches the rate panel through the menu controller and returns the Button on its "Panel/Later"
 * child, or null as soon as one link is absent.
 */
#include "content/AutoPlayerRating.h"

#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game::content {

Button* ratingLaterPress() {
    MainMenuController* menu = MainMenuController::instance();
    GameObject* panel = menu ? menu->PanelRate.get() : nullptr;
    if (!panel || !panel->activeInHierarchy()) return nullptr;
    GameObject* later = panel->find("Panel/Later");
    return later ? later->getComponent<Button>() : nullptr;
}

} // namespace game::content
