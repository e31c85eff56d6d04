#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Button;
class GameObject;
class SkeletonAnimation;
class Text;

// The reward popup. In the menu it pays a reward of coins or rubies on confirm; at the end of a
// won level it is the boss chest: reveals the match's bonus, offers to multiply it by a video,
// then its notice pays it once, raises the level and moves on.
class PopupNhanqua : public Component {
    GAME_COMPONENT(PopupNhanqua)
public:
    std::vector<Ref<GameObject>> IconQua; // generic: 0 coins, 1 rubies; boss chest: sizes 0, 1, 2
    Ref<GameObject> Khung;                // the frame, popped in when shown
    int IDqua = -1, SLNhanduoc = 0;
    Ref<Text> textcoinads;
    Ref<SkeletonAnimation> anim;
    std::vector<Ref<GameObject>> GroupBtnOK; // take, multiply by video
    Ref<Text> SLX2, ShowXrandom;
    int RandomXprice = 2;
    Ref<GameObject> ThongbaoTienboxboss;
    Ref<Text> Tienboxboss;
    int Price = 0;
    float timeDelay = 4;

    // Generic popup.
    void ShowQua(int ID, int SL);
    void BtnOK();
    // Boss chest.
    void ShowQuaBoxboss(int ID, int SL);
    void OkBoxBoss();
    void X2BoxBoss();
    void HideThongbaotienboxboss();
    // Pays the chest and advances the level; once per chest.
    void CoroCoin(int num);
    // "x2".."x5" and the multiplied amount, as the chest's video offer shows them.
    static std::string multiplierCaption(int multiplier) { return "x" + std::to_string(multiplier); }
    bool chestTaken() const { return taken_; }
    bool chestPaid() const { return paid_; }

    void start() override;
    void update() override;

private:
    Routine revealBoxboss(int ID, int SL);
    Button* videoButton() const;
    bool genericPaid_ = true;
    bool taken_ = false, paid_ = false;
    bool videoAsked_ = false;
    float videoIdle_ = 0;
};

} // namespace game
