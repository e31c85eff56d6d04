#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class Text;

// The boss chest at the end of a won level: reveals the match's coin bonus, then a notice pays
// it, raises the level and moves on to the victory screen (or the boss ladder's stage panel).
class PopupNhanqua : public Component {
    GAME_COMPONENT(PopupNhanqua)
public:
    std::vector<Ref<GameObject>> IconQua; // chest sizes 0, 1, 2
    Ref<Text> Amount;                     // "+ N Coins" on the chest
    std::vector<Ref<GameObject>> GroupBtnOK;
    Ref<GameObject> ThongbaoTienboxboss; // the notice
    Ref<Text> Tienboxboss;
    int Price = 0;

    void ShowQuaBoxboss(int id, int amount);
    void OkBoxBoss();
    void X2BoxBoss();
    void HideThongbaotienboxboss();
    // Pays the chest and advances the level.
    static void CoroCoin(int num);

private:
    Routine reveal(int id, int amount);
    Routine notice();
    bool paid_ = false;
};

} // namespace game
