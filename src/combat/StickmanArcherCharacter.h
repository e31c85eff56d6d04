#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/time/Routine.h"

namespace game {

class AudioClip;
class AudioSource;
class ReinforcementSpawner;
class ComputerControl;
class CarriedBomb;
class Collider2D;
class GameObject;
class HealthController;
class Rigidbody2D;
class SkeletonAnimation;
class StickmanArcherController;

// One fighter's body-level state: kind, health, the damage its arrows carry, its abilities and
// the effects on it, how it takes a hit, its pickups and its death.
// Children: "Health" and the figure "Stickman"; its parent is the figure holder.
class StickmanArcherCharacter : public Component {
    GAME_COMPONENT(StickmanArcherCharacter)
public:
    enum class FighterKind : int32_t { Archer = 0, Bomber = 1, Armoured = 2, Boss = 3, Flyer = 4, ChiefBoss = 5 };

    // What is left of the hit that killed: the struck body gets the death push.
    struct LastCollision {
        Ref<Rigidbody2D> rigidbody;
        Vec2 relativeVelocity;
    };

    int weaponID = 0;
    float destroyDelay = 0;
    std::vector<std::string> headColliderNames; // head colliders (or their parents)
    Ref<HealthController> health;
    Ref<GameObject> healthUpAnimation;
    Ref<StickmanArcherController> archer;
    Event<> onDie;
    Event<> onFreeze, onUnfreeze;
    Ref<GameObject> freezePrefab;
    Ref<GameObject> rootsPrefab; // roots
    Ref<GameObject> stunPrefab;
    Ref<GameObject> shieldPrefab;
    Ref<GameObject> coinTakePrefab;
    bool immortal = false;
    bool dropsCoin = false;
    bool forceUseItem = true;
    float computerBowStart = 0;
    bool _freeze = false;
    bool headshot = false;
    bool forceUseVideoReward = true;
    bool boss = false;
    bool chiefBoss = false;
    FighterKind kind = FighterKind::Archer;
    bool freezes = false;      // hits may freeze the target
    bool entangles = false;    // hits may root it
    bool stun = false;         // hits may stun it
    bool halvesDamage = false; // hits may halve its arrows' damage for 2 s
    bool burns = false;        // hits may set it burning
    Ref<::game::ComputerControl> computerControl; // the computer controller beside this figure
    bool startsWithSuperArrow = false; // starts with a super arrow
    int effectChance = 0;              // percent chance of freeze, roots, stun and damage halving
    int burnChance = 0;                // percent chance of burning
    float shotDamage = 10;
    Ref<SkeletonAnimation> anim; // a boss's entrance
    bool armourPiercing = false; // armour piercing for the next shot
    bool giantArrow = false;     // giant arrow for the next shot
    Ref<GameObject> blood;
    Ref<GameObject> headShotPrefab;
    std::shared_ptr<AudioClip> beHitSound;
    std::shared_ptr<AudioClip> dieSound;
    std::shared_ptr<AudioClip> headShotKillSound; // fatal head shot
    Ref<AudioSource> audioSource;
    bool lowHealthAlert = false;
    std::vector<Ref<GameObject>> piercingEffects;
    Ref<CarriedBomb> carriedBomb; // a foot soldier's bomb
    std::optional<LastCollision> lastColl;
    bool lastHitHeadshot = false;
    int hitsTaken = 0; // hits taken, counted on the computer side
    RoutineHandle damageHalvingRoutine;
    // Boss skills from level 11 on: the chosen skill (1 heal or shield, 2 teleport, 3 summon a
    // regular enemy, 4 summon the level's boss, 5 summon a random boss, 10 none), the rates of
    // skills 1, 2, 5, 3 and 4, whether this roll chose one, and the boss limit of skill 5.
    int bossSkill = 0;
    float healRate = 0, teleportRate = 0, randomBossRate = 0, summonRegularRate = 0, summonBossRate = 0;
    bool skillChosen = false;
    int maxBoss = 0;

    bool freeze() const { return _freeze; }
    void setFreeze(bool frozen);
    void beHit(float healthDamage, const Collision2D* coll);
    // False when dead or already full.
    bool addHealth(float numberOfHealth);
    bool addShield(bool force, float duration);
    bool addFreeze(bool force);
    bool freezeEnemy(bool force);
    bool superArrow();
    // Armour piercing for the next shot; false when dead or already on.
    bool addArmourPiercing();
    void showPiercingEffects(bool check);
    void headShotTip();
    // Where the cheer for a head shot stands on the HUD: its ribbon hangs 45 below, clear of the
    // boss banner above it.
    static constexpr float headShotTipHeight = 20;
    void playClip(const std::shared_ptr<AudioClip>& sound);
    void die();
    void die(Rigidbody2D* beHitRigidbody, Vec2 force);
    // The figure is there and has not died.
    bool alive() const;
    bool onPlayerSide() const;
    bool isHead(const Collider2D* struck) const;
    // The skill rates for level L (values outside the level bands keep their last value).
    void updateSkillRates(float level);
    // The skill roll with the draw d (0..100); rollBossSkill() draws it.
    void rollBossSkill(int d);
    void rollBossSkill();
    // A boss's turn to use a skill instead of shooting; sets skillChosen when one was chosen.
    // The overload takes the roll's draw.
    void useBossSkill();
    void useBossSkill(int d);
    // Teleport: the holder moves so the character stands on a free spot of the spawner.
    void teleport();

    // Damage each arrow of a computer character carries at level L.
    static float enemyDamage(float level, FighterKind type, bool chiefBoss);
    // Coins a computer character drops at level L.
    static int coinDrop(float level, bool challengeMode, bool headshot);

    void awake() override;
    void start() override;

private:
    void onArrowTrigger(GameObject* arrow, Collider2D* coll);
    Routine damageHalving(Ref<StickmanArcherController> figure);
    Routine bossEntrance();
    ReinforcementSpawner* spawnerOf() const;
    GameObject* canvasObject() const;
    Vec2 figureTop() const; // world point of the figure's rect, centre x and top y
    bool started_ = false;
};

} // namespace game
