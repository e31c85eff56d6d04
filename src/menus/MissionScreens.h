#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace game {

class Button;
class GameObject;
class Image;
class ScrollView;
class Text;

// The pieces of one list row: what to do, how far it is, and the three faces of its button.
struct ProgressRowView {
    Ref<Text> description, count, reward;
    Ref<Image> fill, icon;
    Ref<GameObject> grey, gold, done;
    Ref<GameObject> coinIcon, rubyIcon; // missions only: the reward's currency
    Ref<GameObject> go;                 // missions only: the way to the action
};

// A menu-language format by its field name ("Uplevel", "Killenemies"...), with "{0}" the target.
std::string missionText(const std::string& field, int target);

// The achievement list (the trophy button's panel), hidden by scale like the menu wants it.
class AchievementList : public Component {
    GAME_COMPONENT(AchievementList)
public:
    static AchievementList* instance() { return instanceOf<AchievementList>(); }
    std::vector<ProgressRowView> rows; // in the table's order
    Ref<ScrollView> scroll;

    void awake() override;
    void onDestroy() override;
    static std::string textField(int type);
    // Redraws every row: description, bar, count and button.
    void refresh();
    void claim(size_t row);
    bool isOpen() const;
    void open();
    // Asks for the "achievementtohome" interstitial, then back to the button bar.
    void close();
};

// The daily missions (the star button's panel): four drawn rows and the all-clear fifth.
class MissionList : public Component {
    GAME_COMPONENT(MissionList)
public:
    static MissionList* instance() { return instanceOf<MissionList>(); }
    std::vector<ProgressRowView> rows; // the five rows by row number

    void awake() override;
    void onDestroy() override;
    static std::string textField(int kindIndex);
    void refresh();
    void claim(size_t row);
    // By the row's action: a match, the coin shop, the archer panel, or nothing.
    void goTo(size_t row);
    bool isOpen() const;
    void open();
    void close();
};

// The seasonal lantern panel ("PanelHalloween"): a bar with six milestone chests, the next one
// opened once enough lanterns are in.
class SeasonalPanel : public Component {
    GAME_COMPONENT(SeasonalPanel)
public:
    static SeasonalPanel* instance() { return instanceOf<SeasonalPanel>(); }
    struct Marker {
        Ref<GameObject> open, taken;
    };
    std::vector<Marker> Mocqua;            // the milestone markers on the bar
    std::vector<Ref<GameObject>> QuaMoc;   // one reward display per milestone
    Ref<GameObject> PanelTreasureHalloween; // the opened chest's bundle
    Ref<Image> CurrentTiendo;               // the bar's fill
    Ref<Text> LabelCurrentSL;
    Ref<GameObject> ButtonClaim, Effect;
    Ref<GameObject> chestClosed, chestOpen;
    float fill = 0;
    // The chest's look: "idle", "in-time", "in-time_open" or "open_idle".
    std::string chestState = "idle";

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void BtnClaim();
    void BtnOkHalloween();
    void ClosePanelHalloween();
    // Markers, claim button and bar from the stored values.
    void refresh();

private:
    Routine chestLater(std::string state, float seconds);
    Routine treasureLater();
    void showChest(const std::string& state);
};

// The menu's claim badges on the trophy, star and seasonal buttons, shown while a reward waits.
class MissionBadges : public Component {
    GAME_COMPONENT(MissionBadges)
public:
    Ref<GameObject> NotiAchievement, NotiDailyQuest, NotiSeasonal;
    void start() override;
    void update() override;
    void refresh();

private:
    float wait_ = 0;
};

} // namespace game
