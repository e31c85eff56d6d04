#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "progression/OnlineGift.h"

namespace game {

class Button;
class GameObject;
class Text;
class OnlineGiftPanel;

// One reward shown in the gift panel.
class OnlineGiftReward : public Component {
    GAME_COMPONENT(OnlineGiftReward)
public:
    GiftReward reward;
    Ref<Text> LabelSL;
    // Pictures by reward type 1..6 (index 0 unused).
    std::array<Ref<GameObject>, 7> Icons;
    void ShowSL();
    void ClaimReward();
};

// The menu's gift box: it counts seconds of play towards the day's milestones, shows the time
// left, and once a milestone is reached opens the panel that pays its tier. The count starts
// again every day.
class OnlineGiftBox : public Component {
    GAME_COMPONENT(OnlineGiftBox)
public:
    static OnlineGiftBox* instance() { return instanceOf<OnlineGiftBox>(); }
    enum class Look { Idle, Ready, Opening, Open };

    OnlineGift table;
    int Time = 0;
    int currentMoctime = 0;
    Ref<Text> lbTimeLeft;
    Ref<Button> tapArea;
    // The box's looks: counting, a gift waiting, opened.
    Ref<GameObject> LookIdle, LookReady, LookOpen;
    Ref<OnlineGiftPanel> panelonlinegift;
    Look look = Look::Idle;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    // Starts the day's count from the stored time.
    void Delay();
    // One second of the count.
    void ShowTime();
    void RewardOnlineGift();
    void Claimed();
    bool giftReady() const;
    bool allTaken() const { return currentMoctime >= static_cast<int>(table.milestones.size()); }

private:
    Routine tick();
    Routine openLater();
    void setLook(Look l);
    void showDone();
    bool counting_ = false;
    uint64_t dayToken_ = 0;
};

// The gift panel: reveals the tier's three rewards one by one, doubles them for a video, and
// pays them on OK.
class OnlineGiftPanel : public Component {
    GAME_COMPONENT(OnlineGiftPanel)
public:
    Ref<OnlineGiftBox> GiftOnline;
    Ref<GameObject> BtnSkip, BtnClaim, BtnClaimx2, BtnOk, Hom;
    std::array<Ref<OnlineGiftReward>, 3> Rewards;
    int CurrentMocqua = 0;
    int CurrentGift = 0;
    bool owed = false;     // the tier is shown and not yet paid
    bool reported = false; // the box heard this tier is collected

    void update() override;
    void onDisable() override;
    void onApplicationQuit() override;
    // False when the box has no tier to show.
    bool open();
    void Claim();
    void Claimx2();
    void BtnBackOnlineGift();
    void Ok();

private:
    Routine revealFirst();
    Routine collect();
    void showReward(int n);
    void report();
    void payTier();
};

} // namespace game
