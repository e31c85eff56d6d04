#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;

// One background card of the archer panel: equipped mark or equip button, and a lock while
// the background is not yet unlocked. Equipping (and the unlock it brings) costs a rewarded
// video.
class BGControl : public Component {
    GAME_COMPONENT(BGControl)
public:
    static constexpr const char* placement = "background_reward";
    int ID = 0;
    Ref<GameObject> BtnEquip, BtnEquiped, lockMark;

    void onEnable() override { refresh(); }
    void refresh();
    static void refreshAll();
    // Asks for the video; when it pays, the background is stored, shown and counted.
    void Equip();
    // Unlocks the card, then equips it the same way.
    void UnlockBG();

private:
    void equipped();
};

} // namespace game
