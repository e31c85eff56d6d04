#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;

// A dialog dims what is behind it: a full-screen shade, just under the dialog, shown while the
// dialog is and catching the presses meant for the menu under it.
class PanelShade : public Component {
    GAME_COMPONENT(PanelShade)
public:
    Ref<GameObject> shade;
    void onEnable() override;
    void onDisable() override;

    // Puts a shade under `panel` among its siblings and ties it to the panel. The panel's parent
    // must cover the screen.
    static GameObject* under(GameObject* panel);
};

} // namespace game
