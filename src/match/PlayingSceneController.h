#pragma once
#include <string>
#include <vector>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class AutomaticSpawnController;
class GameObject;
class GameOverMenuController;
class PopupNhanqua;
class SaveMeMenuController;
class StickmanArcherCharacter;
class StickmanUpdater;
class Text;
class Transform;
class VictoryMenuControl;

// The match controller: owns the living player archer, the score and the coins of the match,
// turns the player's death into a continue offer or defeat, and serves the end screens.
class PlayingSceneController : public Component, public MatchPlayerSide {
    GAME_COMPONENT(PlayingSceneController)
public:
    // The scene's match controller, the last one awake (null when none is live).
    static PlayingSceneController* instance();

    int score = 0;
    Ref<GameObject> playerTemplate; // inactive holder of the player's archer, placed in the scene
    Ref<SaveMeMenuController> saveMeMenu;
    Ref<StickmanArcherCharacter> player;
    bool saveMeable = true;
    int collectedCoin = 0;
    Ref<GameObject> playingStickman;
    Ref<GameObject> videoRewardSpawner; // drops a pickup at score milestones, when present
    Ref<GameObject> ParticleBoom;       // explosion effect template
    bool firstPlayer = true;
    bool playerAlive = false;
    bool startSaveMeMenu = false;
    Ref<GameOverMenuController> gameOverMenu;
    Ref<VictoryMenuControl> victoryMenu;
    Ref<GameObject> BlacklistPanelMenu;
    Ref<PopupNhanqua> PanelQuaBoss;
    int coinx2 = 0;
    Ref<GameObject> BtnX2Coin, Btnx2CoinDefeat;
    Ref<Text> LabelCoinX2, LabelCoinx2Defeat;
    int CoinBonus = 0;
    Ref<GameObject> ButtonShare;
    Ref<GameObject> transitionCover; // shown while the scene reloads
    // A score milestone earned a pickup; the arena's item dropper listens.
    Event<int> rewardDrop;

    void generatePlayer();
    Routine addShield(Ref<StickmanArcherCharacter> archer);
    void addScore(int add);
    const std::vector<int>& rewardScorePoints();
    bool hasReward(int value);
    int getCurrentPlayingScore() const { return score; }
    void onPlayerDie();
    Routine showSaveMeMenu(float time);
    void gameOver(float delay);
    void showGameOverMenu();
    void ShowQuaBoss();
    void ShowVictoryMenu();
    void ShowBlacklistPanelMenu();
    void x2CoinRecieve();
    void BtnNext();
    void BtnReplay();
    void Home();
    void BtnShare();
    void resetGame();
    void toStartMenu();
    void twoStickman();
    static GameObject* cloneSpawner(AutomaticSpawnController* spawner);
    static void updateSameSize(GameObject* original, GameObject* target);
    static Transform* find(const std::string& name);

    // The reward point list for a random source: -1, then one point in each 30-point band.
    static std::vector<int> makeRewardPoints();
    // Chest bonus for the level just won.
    static int bossChestBonus(float level, bool challenge);
    // The defeat video's caption and extra coins for a draw of 1..100.
    struct VideoOffer {
        std::string caption;
        int extra = 0;
    };
    static VideoOffer defeatOffer(int draw, int collected);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // MatchPlayerSide
    StickmanArcherCharacter* currentPlayer() const override;
    GameObject* explosionEffect() const override { return ParticleBoom.get(); }
    void addCollectedCoins(int coins) override { collectedCoin += coins; }
    void showVictory() override { ShowVictoryMenu(); }
    void showLevelMap() override { ShowBlacklistPanelMenu(); }

private:
    void onRigInitialized(Ref<StickmanUpdater> rig);
    void afterAdvert(const char* placement, bool replay);
    Routine reloadSoon();
    void tutorialBookkeeping(bool victory);
    std::vector<int> rewardPoints_;
    Ref<StickmanArcherCharacter> handledDeath_;
    bool x2Paid_ = false;
    uint64_t playerDiedToken_ = 0;
};

} // namespace game
