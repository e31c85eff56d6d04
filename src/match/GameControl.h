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
class Boxingame;
class GameObject;
class Image;
class PlayingSceneController;
class StickmanArcherCharacter;
class Text;
class Transform;

// The match's running state and its heads-up display: the flags every fighter reads, the living
// enemies and bosses, the level progress bar that brings the boss, the boss health bar, and the
// in-match rewards (pickup boxes, the boss chest, coin and ruby flights, plus-amount texts).
class GameControl : public Component, public MatchDisplay {
    GAME_COMPONENT(GameControl)
public:
    static inline const std::string firstLoginKey = "firstLogin";

    // The scene's match display, the first one awake (null when none is live).
    static GameControl* instance();

    Ref<Image> CurrentTiendo;     // level progress bar
    Ref<Image> CurrentHealthBoss; // boss health bar
    Ref<GameObject> IconBoss;     // boss marker and bar, shown when the boss arrives
    Ref<Text> BossName;           // the boss's name on its bar
    float IndexTarget = 6;
    std::vector<float> Arrindextarget; // progress targets by level - 1
    Ref<Text> TextLevel, TextNextLevel;
    Ref<GameObject> EfxBlink, SmallFire;
    Ref<PlayingSceneController> playingSceneController;
    Ref<GameObject> TextBossComing; // the banner; its audio source plays the announcement
    std::vector<std::shared_ptr<AudioClip>> bosscoming, Bossdie;
    Ref<GameObject> TextCoinBox;          // floating plus-amount template
    float tiendo = 0;
    Ref<GameObject> collectedCoinSimulate; // coin burst template
    Ref<GameObject> CanvasBtnCoin;         // hosts boxes, flights and floating texts
    Ref<Transform> coinIcon, RubyIcon, moveFrom;
    Ref<GameObject> CollectRuby;
    Ref<GameObject> PanelQuaingame;
    int IDQua = 0;
    std::array<Ref<GameObject>, 5> IconItem; // 0 shield, 1 health, 2 super arrow, 3 rainbow, 4 coins
    Ref<GameObject> Boxingame, BoxBoss;      // templates
    int IndexCoin = 0;
    int rdQua = 0;
    std::vector<Ref<GameObject>> Listbox;
    std::vector<Ref<Transform>> ObjectShake;
    float power = 0.7f;
    float duration = 1;
    float slowDownAmount = 1;
    bool shouldShake = false;
    Vec3 StartPos{0, 0, 0};
    float initialDuration = 1;
    bool useRainbow = false;       // a rainbow volley is being prepared
    Ref<GameObject> RainBowPrefab; // the volley template
    Ref<GameObject> PanelPause; // the pause screen the developer keys open and close

    void ChangeExp();
    // Fills the progress bar from CurrentIndex; a full bar announces the boss.
    void ChangeStatusSlider();
    Routine CoundownFill(float from, float to, float time, Ref<Image> image);
    void DelaySpawnBoss();
    void ChangeSliderHealthBar();
    void CreatParticleCoin(Vec3 position);
    void CreatParticleRuby(Vec3 position);
    void CreateCoinBox(Vec3 position, int value);
    void CreateBoxingame(Vec3 position);
    void CreateBoxBoss(Vec3 position);
    void BtnClaimBox();
    // Starts a rainbow volley over the field; false while one is being prepared or without a
    // template or a player.
    bool CreateRainBow();
    // The gift panel's claim: a rewarded video, then the coins or ten items drawn.
    void ClaimGift();
    void ClosePaneQuaIngame();
    void ShowRendererBox(bool check);
    // Kills the bosses (a developer key).
    void DeleteAll();
    // Developer keys on a desk: F1 kills the bosses, F2 the regular enemies, Space pauses and
    // resumes, F12 reloads the scene.
    void developerKeys();
    void SetupShake();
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
    void progressChanged() override { ChangeStatusSlider(); }
    void bossHealthChanged() override { ChangeSliderHealthBar(); }
    void shakeBriefly() override {
        duration = 0.1f;
        shouldShake = true;
    }
    const std::vector<std::shared_ptr<AudioClip>>& bossDeathSounds() const override { return Bossdie; }
    GameObject* blinkEffect() const override { return EfxBlink.get(); }
    GameObject* fireEffect() const override { return SmallFire.get(); }
    GameObject* displayObject() override { return gameObject(); }
    bool startRainbow() override { return CreateRainBow(); }

private:
    void flight(GameObject* tpl, Transform* to, Vec3 from);
    RoutineHandle fill_;
    uint64_t bossChestToken_ = 0, pickupBoxToken_ = 0;
};

} // namespace game
