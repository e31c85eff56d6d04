#pragma once
#include <string>
#include <vector>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace game {

class ContinueOffer;
class DefeatScreen;
class FigureHolder;
class GameObject;
class RewardPopup;
class StickmanArcherCharacter;
class Text;
class Transform;
class VictoryScreen;
class WaveSpawner;

// The match controller: owns the living player archer, the score and the coins of the match,
// turns the player's death into a continue offer or defeat, and serves the end screens.
class MatchController : public Component, public MatchPlayerSide {
    GAME_COMPONENT(MatchController)
public:
    // The scene's match controller, the last one awake (null when none is live).
    static MatchController* instance();

    int score = 0;
    Ref<GameObject> playerTemplate; // inactive holder of the player's archer, placed in the scene
    Ref<ContinueOffer> continueOffer;
    Ref<StickmanArcherCharacter> player;
    bool canContinue = true;
    int collectedCoin = 0;
    Ref<GameObject> playerHolder;
    Ref<GameObject> videoRewardSpawner; // drops a pickup at score milestones, when present
    Ref<GameObject> explosionTemplate;  // explosion effect template
    bool firstPlayer = true;
    bool playerAlive = false;
    bool continuePending = false;
    Ref<DefeatScreen> defeatScreen;
    Ref<VictoryScreen> victoryScreen;
    Ref<GameObject> stageClearedPanel;
    Ref<RewardPopup> bossChest;
    int videoExtraCoins = 0;
    Ref<GameObject> victoryVideoButton, defeatVideoButton;
    Ref<Text> victoryVideoLabel, defeatVideoLabel;
    int chestBonus = 0;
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
    Routine showContinueOffer(float time);
    void gameOver(float delay);
    void showDefeatScreen();
    void showBossChest();
    void showVictoryScreen();
    void showStageCleared();
    void claimVideoBonus();
    void BtnNext();
    void BtnReplay();
    void Home();
    void BtnShare();
    void resetGame();
    void toStartMenu();
    void splitIntoTwoSpawners();
    static GameObject* cloneSpawner(WaveSpawner* spawner);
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
    GameObject* explosionEffect() const override { return explosionTemplate.get(); }
    void addCollectedCoins(int coins) override { collectedCoin += coins; }
    void showVictory() override { showVictoryScreen(); }
    void showLevelMap() override { showStageCleared(); }

private:
    void onRigInitialized(Ref<FigureHolder> rig);
    void afterAdvert(const char* placement);
    Routine reloadSoon();
    void tutorialBookkeeping(bool victory);
    // A won match counted: played, and perfect with the player's health still full.
    void countWin();
    std::vector<int> rewardPoints_;
    Ref<StickmanArcherCharacter> handledDeath_;
    bool x2Paid_ = false;
    uint64_t playerDiedToken_ = 0;
};

} // namespace game
