#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;
class Text;

// One treasure card of the daily bonus: its kind, amount and item kind, and the pictures it
// picks from (coins, shield, health, super arrow, rainbow, ruby, archer).
class TreasureDailyBonus : public Component {
    GAME_COMPONENT(TreasureDailyBonus)
public:
    int ID = 0, SL = 0, IDItem = 1;
    std::array<Ref<GameObject>, 7> Icons;
    Ref<Text> Label;

    // Picture index of a kind: 0 coins, 1..4 the item kinds, 5 ruby, 6 archer.
    static int iconFor(int kind, int itemKind);
    void showIcon(int icon);
    // The amount's text with k = 1, or 2 after the video doubled it.
    void showLabel(int k);
    void ClaimTreasure();
};

// One card of the treasure-skip popup, showing what leaving early still pays.
class TreasureSkip : public Component {
    GAME_COMPONENT(TreasureSkip)
public:
    std::array<Ref<GameObject>, 7> Icon;
    int SL = 0;
    Ref<Text> LabelSL;
    bool coins = true;
    void ShowSL(int IDICon);
    void ShowTextSL(int indexSL, int index);
};

// The daily bonus: once per calendar day, when the menu first comes up, it opens, ticks the
// days of the seven-day strip already collected and reveals three treasures one by one. The
// same new day grants the free spin ticket, resets the daily features (DayChange) and keeps
// the menu from starting the next level by itself.
class PanelDailyBonus : public Component {
    GAME_COMPONENT(PanelDailyBonus)
public:
    static PanelDailyBonus* instance() { return instanceOf<PanelDailyBonus>(); }

    Ref<GameObject> Window;      // the panel itself; this object stays awake to run the check
    Ref<GameObject> SkipPopup;   // the treasure-skip popup
    std::array<Ref<Text>, 7> LabelDay;
    std::array<Ref<GameObject>, 7> IconTicked;
    std::array<Ref<TreasureDailyBonus>, 3> Treasuredailybonus;
    std::array<Ref<TreasureSkip>, 3> Treasureskip;
    Ref<GameObject> BtnReveal, GroupCollect, ButtonOK, Hom, HomOpen, Note;
    Ref<Text> TreasureCount;

    int CurrentPhanthuong = 0; // cards revealed minus one; 3 once the day is recorded
    std::array<int, 3> rd{};
    bool drawn = false;     // today's treasures are drawn and owed
    bool paid = false;
    bool stripOnly = false; // opened from the menu's button to look at the strip
    bool checked = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    // The day check, the reveal a second later and the gift box's count.
    void Checkloading();
    bool dayCheck();
    void BtnTreasureReward();
    void ClaimDaily();
    void ClaimDailyX2();
    void BtnOK();
    void BtnBackDailyBonus();
    // Pays and records the day (the skip popup's close).
    void ClosePanel();
    // The menu's daily button: the strip as it stands, with a word on when to come back.
    void ShowStrip();
    bool showing() const;

private:
    bool holdingStart_ = false; // the panel held the play button last frame
    Routine revealLater();
    Routine gather();
    void drawTreasures();
    void showPhanthuong(int n);
    void tickStrip(int count);
    void recordDay();
    void payAll();
    void hideWindow();
};

} // namespace game
