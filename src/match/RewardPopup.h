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
class RewardPopup : public Component {
    GAME_COMPONENT(RewardPopup)
public:
    std::vector<Ref<GameObject>> rewardIcons; // generic: 0 coins, 1 rubies; boss chest: sizes 0, 1, 2
    Ref<GameObject> frame;                    // the frame, popped in when shown
    int rewardKind = -1, rewardAmount = 0;
    Ref<Text> videoCoinsLabel;
    Ref<SkeletonAnimation> anim;
    std::vector<Ref<GameObject>> chestButtons; // take, multiply by video
    Ref<Button> chestVideoButton;              // the multiply-by-video one of chestButtons
    Ref<Text> multiplierLabel, multipliedLabel;
    int chestMultiplier = 2;
    Ref<GameObject> chestNotice;
    Ref<Text> chestNoticeAmount;
    int chestPayout = 0;
    float timeDelay = 4;

    // Generic popup.
    void showReward(int ID, int SL);
    void confirm();
    // Boss chest.
    void showBossChest(int ID, int SL);
    void takeChest();
    void multiplyChestByVideo();
    void dismissChestNotice();
    // Pays the chest and advances the level; once per chest.
    void payChest(int num);
    // "x2".."x5" and the multiplied amount, as the chest's video offer shows them.
    static std::string multiplierCaption(int multiplier) { return "x" + std::to_string(multiplier); }
    bool chestTaken() const { return taken_; }
    bool chestPaid() const { return paid_; }

    void start() override;
    void update() override;

private:
    Routine revealChest(int ID, int SL);
    bool genericPaid_ = true;
    bool taken_ = false, paid_ = false;
    bool videoAsked_ = false;
    float videoIdle_ = 0;
};

} // namespace game
