#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "progression/SpinWheel.h"

namespace game {

class GameObject;
class Text;

// The lucky spin panel: a ring of prize slots lit in a shuffled order for three rounds, a
// weighted draw, and a reward panel that pays when it closes. A spin takes the day's free
// ticket, a rewarded video or coins.
class LuckySpin : public Component {
    GAME_COMPONENT(LuckySpin)
public:
    static LuckySpin* instance() { return instanceOf<LuckySpin>(); }
    static constexpr float stepSeconds = 0.12f;
    static constexpr int rounds = 3;

    SpinWheel wheel;
    Ref<GameObject> GroupBtnSpin, BtnBack, BtnSpinVideo, BtnFreeSpin;
    Ref<Text> LabelSLTicket;
    std::vector<Ref<GameObject>> Equip; // the slots' highlights, in ring order
    Ref<GameObject> PanelReward;        // the reward panel
    Ref<GameObject> RewardFrame;        // its frame, popped in with its scale tween
    std::vector<Ref<GameObject>> ItemPanelTrathuong; // one reward view per slot
    int idTreasure = 0;
    int TreasureReward = -1; // the slot to pay when the reward panel closes
    bool spinning = false;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void update() override;
    void onApplicationQuit() override;

    void SpinWithTicket();
    void WatchVideoToSpin();
    void SpinWithCoin();
    void ClosePanelItem();
    void showButtons();
    // Opens and closes the panel from the menu.
    void open();
    void close();

private:
    void StartSpin();
    Routine showUnlockEffect(int id);
    void tick();
};

} // namespace game
