#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace game {

class AudioClip;
class GameObject;
class Image;
class MatchController;
class RewardBox;
class StickmanArcherCharacter;
class Text;
class Transform;

// The match's running state and its heads-up display: the flags every fighter reads, the living
// enemies and bosses, the level progress bar that brings the boss, the boss health bar, and the
// in-match rewards (pickup boxes, the boss chest, coin and ruby flights, plus-amount texts).
class MatchHud : public Component, public MatchDisplay {
    GAME_COMPONENT(MatchHud)
public:
    static inline const std::string firstLoginKey = "firstLogin";

    // The scene's match display, the first one awake (null when none is live).
    static MatchHud* instance();

    Ref<Image> progressBar;     // level progress bar
    Ref<Image> bossHealthBar;   // boss health bar
    Ref<GameObject> bossMarker; // boss marker and bar, shown when the boss arrives
    Ref<Text> bossNameLabel;    // the boss's name on its bar
    float progressTarget = 6;
    std::vector<float> targetsByLevel; // progress targets by level - 1
    Ref<Text> levelText, nextLevelText;
    Ref<GameObject> teleportFlash, burnFlame;
    Ref<MatchController> matchController;
    Ref<GameObject> bossBanner; // the banner; its audio source plays the announcement
    std::vector<std::shared_ptr<AudioClip>> bossComingSounds, Bossdie;
    Ref<GameObject> plusAmountTemplate;          // floating plus-amount template
    float progressShare = 0;
    Ref<GameObject> coinBurstTemplate; // coin burst template
    Ref<GameObject> rewardLayer;       // hosts boxes, flights and floating texts
    Ref<Transform> coinIcon, RubyIcon, moveFrom;
    Ref<GameObject> rubyBurstTemplate;
    Ref<GameObject> giftPanel;
    int giftItem = 0;
    std::array<Ref<GameObject>, 5> giftItemIcons; // 0 shield, 1 health, 2 super arrow, 3 rainbow, 4 coins
    Ref<GameObject> rewardBoxTemplate, bossChestTemplate; // templates
    int giftCoinAmount = 0;
    int giftDraw = 0;
    std::vector<Ref<GameObject>> droppedBoxes;
    std::vector<Ref<Transform>> shakenObjects;
    float shakePower = 0.7f;
    float duration = 1;
    float slowDownAmount = 1;
    bool shouldShake = false;
    Vec3 shakeOrigin{0, 0, 0};
    float initialDuration = 1;
    bool rainbowPreparing = false;   // a rainbow volley is being prepared
    Ref<GameObject> rainbowTemplate; // the volley template
    Ref<GameObject> PanelPause; // the pause screen the developer keys open and close

    void loadProgressTarget();
    // Fills the progress bar from CurrentIndex; a full bar announces the boss.
    void updateProgressBar();
    Routine animateFill(float from, float to, float time, Ref<Image> image);
    void bringBoss();
    void updateBossHealthBar();
    void flyCoins(Vec3 position);
    void flyRubies(Vec3 position);
    void showPlusAmount(Vec3 position, int value);
    void dropRewardBox(Vec3 position);
    void dropBossChest(Vec3 position);
    void openGiftPanel();
    // The rainbow item: the player's archer plays its rainbow shot and 0.8 s later the volley
    // rains; false while one is being prepared or without a template or a living player.
    bool startRainbowVolley();
    void releaseRainbowVolley(StickmanArcherCharacter* shooter);
    // The gift panel's claim: a rewarded video, then the coins or ten items drawn.
    void ClaimGift();
    void closeGiftPanel();
    void showDroppedBoxes(bool check);
    // Kills the bosses (a developer key).
    void killBosses();
    // Developer keys on a desk: F1 kills the bosses, F2 the regular enemies, Space pauses and
    // resumes, F12 reloads the scene.
    void developerKeys();
    void resetShake();
    // Starts a shake of `seconds` (a head shot that kills or hits a boss asks for 0.1).
    void shake(float seconds);
    // Target for a level: the table's entry, or 6 past its end.
    static float targetFor(const std::vector<float>& table, int level);
    // Pickup box coins for a draw of 1..100 (0 for the gift panel's band).
    static int boxCoins(int draw, int level);
    // Gift panel coins for a draw of 1..100 (0 for the item band).
    static int giftCoins(int draw, int level);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // MatchDisplay
    void progressChanged() override { updateProgressBar(); }
    void bossHealthChanged() override { updateBossHealthBar(); }
    void shakeBriefly() override {
        duration = 0.1f;
        shouldShake = true;
    }
    const std::vector<std::shared_ptr<AudioClip>>& bossDeathSounds() const override { return Bossdie; }
    GameObject* blinkEffect() const override { return teleportFlash.get(); }
    GameObject* fireEffect() const override { return burnFlame.get(); }
    GameObject* displayObject() override { return gameObject(); }
    bool startRainbow() override { return startRainbowVolley(); }

private:
    void flight(GameObject* tpl, Transform* to, Vec3 from);
    RoutineHandle fill_;
    uint64_t bossChestToken_ = 0, pickupBoxToken_ = 0;
};

} // namespace game
