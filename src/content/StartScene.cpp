/*
 * Builds the start screen on a canvas of its own and wires its buttons to a StartSceneController.
 * The controller sits on the canvas root and is given the best score label, which starts empty.
 * Taps reach it through a weak handle, while the shop button is disabled and has no handler.
 */
#include "content/StartScene.h"

#include "content/Boot.h"
#include "content/SceneKit.h"
#include "menus/StartSceneController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/SceneSwitcher.h"

namespace game::content {

using namespace kit;

void buildStartScene() {
    GameObject* root = GameObject::createRect("StartCanvas");
    root->addComponent<Canvas>();
    // Called for its effect alone: it makes sure the event system is there to deliver taps.
    EventSystem::get();
    buildMeadow(root);
    GameObject* ui = rect("UI", root, {}, {});
    ui->rectTransform()->stretchToParent();
    GameObject* logo = picture("Logo", ui, "Ribbon", {0, 230}, {620, 130});
    label(logo, "Title", "STICK ARCHERS", {0, 10}, {520, 84}, 56)->shadow = true;
    GameObject* best = picture("BestScorePlate", ui, "Panel_Dark", {0, 110}, {420, 60});
    Text* bestText = label(best, "BestScore", "", {}, {400, 54}, 30);

    auto* ctl = root->addComponent<StartSceneController>();
    ctl->BestScore = bestText;
    Ref<StartSceneController> ref = ctl;
    // Turns a controller method into a click handler. The handle is copied into the handler and
    // tested on the tap, so nothing is called on a controller that is gone.
    auto on = [ref](void (StartSceneController::*fn)()) {
        return [ref, fn] {
            if (ref) (ref.get()->*fn)();
        };
    };
    button(ui, "Play", "Button_Green", {0, 0}, {300, 100}, "PLAY", 46)->onClick.add(on(&StartSceneController::BtnPlay));
    button(ui, "TwoPlayer", "Button_Orange", {0, -115}, {300, 84}, "TWO PLAYERS", 32)
        ->onClick.add(on(&StartSceneController::BtnTwoPlayer));
    iconButton(ui, "Rate", "ButtonRound_Yellow", "Icon_Star", {-240, -230}, 80)->onClick.add(on(&StartSceneController::BtnRate));
    iconButton(ui, "MoreGames", "ButtonRound_Purple", "Icon_Plus", {-80, -230}, 80)
        ->onClick.add(on(&StartSceneController::BtnMoreGame));
    Button* shop = iconButton(ui, "Shop", "ButtonRound_Grey", "Icon_Shop", {80, -230}, 80);
    shop->interactable = false; // the weapon shop comes with its own screen
    GameObject* lock = picture("Lock", shop->gameObject(), "Lock", {24, -24}, {30, 30});
    overlaps(overhangs(lock)); // a badge on the button's corner
}

} // namespace game::content
