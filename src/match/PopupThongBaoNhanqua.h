#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class PopupNhanqua;

// The short notice after the boss chest: pays on a tap, or by itself after two seconds.
class PopupThongBaoNhanqua : public Component {
    GAME_COMPONENT(PopupThongBaoNhanqua)
public:
    Ref<PopupNhanqua> _popupNhanua;
    bool _showPopup = false; // already dismissed

    void HideThongbaotienboxboss();
    void start() override;

private:
    Routine autoDismiss();
};

} // namespace game
