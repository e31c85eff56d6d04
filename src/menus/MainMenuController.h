#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiTween.h"
#include "services/MenuLink.h"

namespace game {

class Button;
class GameObject;
class Text;
class Transform;

// The main menu over the battlefield, and the owner of the player's level number that many
// thresholds read. Panels are switched by name; pressing start hides the menu and begins the
// match in the same scene. A reload with the match controller's next request starts the
// following match by itself.
class MainMenuController : public MenuLink {
    GAME_COMPONENT(MainMenuController)
public:
    // The scene's menu, the first one awake.
    static MainMenuController* instance();
    static inline const std::string rateKey = "rateus";
    static inline const std::string changePlayerKey = "ChangePlayer";
    static inline const std::string fbKey = "FB";
    static inline const std::string instaKey = "Insta";
    static inline const std::string choosingBGKey = "ChoosingBG";
    // Free spin tickets; the lucky spin and the daily bonus write them.
    static inline const std::string ticketKey = "Ticket";
    static constexpr int communityReward = 200;
    static constexpr int videoChannelReward = 1000;
    static bool checkRate();
    static void setCheckRate(bool rated);

    // The menu's background slide; panels that stop time play it backwards.
    Ref<TweenPosition> backgroundSlide;

    // The reward popup of the community pages. Until that popup exists the wallet pays at once,
    // with the menu's coin burst.
    std::function<void(int coins)> showRewardPopup;

    static constexpr std::array<const char*, 16> archerNames = {
        "First Man", "Fly Boy",  "Eagle Eye", "Fire Ant",  "Frost Archer", "Green Bow", "Roman",    "Hellman",
        "Medieval",  "Red Shell", "Lighting", "Green Scarf", "Quickly",    "Rodan",     "Ice King", "Violet"};
    // The match tips' screen-text keys (match.json), in the player's language.
    static constexpr std::array<const char*, 5> tips = {"MatchTip1", "MatchTip2", "MatchTip3", "MatchTip4", "MatchTip5"};

    // Panels switched by name (SetActivePanel).
    Ref<GameObject> PanelBtnMenu, PanelSetting, PanelCharacter, PanelBossLadder, PanelShop, PanelOnlineGift,
        PanelGameMode;
    Ref<GameObject> PanelAchievement, PanelMission; // hidden by scale
    Ref<GameObject> RubyPill;                       // the ruby counter, hidden by scale
    Ref<GameObject> MenuRoot;                       // the whole overlay
    Ref<GameObject> MenuBG;                         // the menu's dimmed backdrop
    Ref<GameObject> PanelQuit;                      // "quit the game?" from the top screen
    Ref<GameObject> InMatchUI;                      // the match's HUD, hidden by scale under the menu
    Ref<GameObject> pauseMenu;                      // the match's pause screen
    Ref<Button> BoxBtnStart;                        // the start button's touch area
    Ref<Text> LabelVideoCoins, LabelPlayerLevel, LabelLevel, LabelArcherName, TipText;
    Ref<GameObject> LanguageFlags; // the flags of the four menu languages: children named "0" to "3"
    std::vector<Ref<GameObject>> previews; // archer preview models by weapon ID
    Ref<GameObject> PopupShop;             // its children are the purchase icons by ID
    Ref<GameObject> PanelRate;
    Ref<Text> RateReward;
    // The two rate panels: the first when rating pays coins, the second otherwise.
    std::array<Ref<GameObject>, 2> PanelsRate;
    std::array<Ref<Text>, 2> RateRewards;
    Ref<GameObject> PanelYoutube; // the video channel offer
    // Community page buttons: the plain page button, and its first-visit reward tag.
    Ref<GameObject> ButtonFB, RewardFB, ButtonInsta, RewardInsta;
    Ref<GameObject> SkillBoard;                // the skill info board
    std::array<Ref<GameObject>, 4> SkillPages; // stun, bind, fire, freeze
    Ref<GameObject> SpinTicketBadge;          // the spin button's ticket badge
    std::vector<Ref<GameObject>> Backgrounds; // by background ID
    Ref<GameObject> PanelDailyBonus;
    Ref<GameObject> PopupSkip; // the treasure-skip popup shared by the gift and the daily bonus
    // What the return animation brings back in: settings, online gift, the coin bar's first two.
    Ref<GameObject> GroupSetting, GroupOnlineGift;
    std::vector<Ref<GameObject>> CoinBarButtons;
    // Coin and ruby bursts fly from the screen centre to these icons, under BurstHost.
    Ref<GameObject> BurstHost;
    Ref<Transform> BurstFrom, CoinIcon, RubyIcon;

    float VideoCoins = 200;
    int RateCoins = 500;
    int CoinsToAdd = 0, RubiesToAdd = 0;
    std::string archerName;
    bool SkipOnlineGift = false;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // A window that loses focus during a match opens the pause screen.
    void onApplicationFocus(bool focused) override;
    // The match's pause screen, opened or closed with the time scale.
    void togglePause();

    void SetActivePanel(const std::string& name);
    void BtnStartGame();
    void BtnNormalMode();
    void BtnChallengeMode();
    void PlayGame();
    void ChangePlayer(int ID);
    // Shows exactly the background stored in "ChoosingBG"; an unknown ID shows the first.
    void ChangeBG();
    void HideAllMenu();
    // The shop shortcuts' way in: hides the menu panels, folds the gift group and the button
    // bar, locks the start button and opens the shop panel, which reads `shopTab` (0 weapons,
    // 1 coins). False, with a log line, when the scene has no shop panel: the menu stays as it is.
    bool openShop(int tab) override;
    void startTutorialMatch() override;
    float videoCoinReward() const override { return VideoCoins; }
    void hideShopPopup() override;
    void offerRating() override;
    int shopTab = 0;
    void levelUp();
    void ShowSpinTicketBadge();
    static int ticketCount();
    void PlayButtonsReturn();
    void CloseSkipPopup();
    void enableBoxBtnStart();
    void BtnSetting();
    void BtnBackPanel();
    // A panel's back button: the placement's interstitial first ("backtohome" for most), then
    // `closePanel`, the button bar and the corner groups sliding back in (the online gift's
    // group too for the panels that hid it).
    void backToHome(const std::string& placement, std::function<void()> closePanel = {}, bool onlineGiftToo = false);
    void replayGroupTweens(bool onlineGiftToo);
    // Steps the stored menu language 0 -> 1 -> 2 -> 3 -> 0 and shows its flag. A stored value
    // outside 0..3 is left as it is; the current texts are applied again either way.
    void BtnLanguage();
    void ShowRatePanel();
    void CloseRateUs();
    void HidePanelRate();
    void HidePanelRateWithCoin();
    void BtnShare();
    void BtnFB();
    void BtnInsta();
    void BtnYT();
    void SubscribeYoutubeReward();
    void ClosePanelYoutube();
    // Offers the video channel by the bridge's rule; online only.
    void videoPanelRule();
    void ShowSkillBoard();
    void HideSkillBoard();
    void ShowStun() { showSkillPage(0); }
    void ShowBind() { showSkillPage(1); }
    void ShowFire() { showSkillPage(2); }
    void ShowFreeze() { showSkillPage(3); }
    // Pays coins with the burst and the counters recounting.
    void payCoins(int coins);
    void ShowPopup(int ID);
    void AddCoinsAndRubies(int coinAmount, int rubyAmount);
    void HidePopup();
    // The back key on the top screen: ask before quitting.
    void AskQuit();
    void BtnQuitYes();
    void BtnQuitNo();

    // The names of analytics level events: 1 to 15, then every fifth below 103.
    static bool logsLevelEvent(int level);
    static float coinAdsFor(float level);

private:
    Routine checkNextgame();
    Routine tipRoutine();
    Routine matchClock();
    void startMode(int mode, const char* placement);
    Routine enableStartLater();
    void showLevel();
    void showSkillPage(int page);
    void showCommunity(const std::string& key, const Ref<GameObject>& page, const Ref<GameObject>& reward);
    void openCommunity(bool instagram);
    void rated(bool withCoins);
    void burst(const char* templateName, Transform* to);
    Routine animButton();
    void clickSound();
    RoutineHandle matchClockHandle, tipHandle;
    uint64_t backToken_ = 0;
    uint64_t languageToken_ = 0; // the level lines follow the language button
    uint64_t timeStopToken_ = 0;
};

} // namespace game
