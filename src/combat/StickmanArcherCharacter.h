#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/PhysicsTypes.h"

namespace game {

class AudioClip;
class AudioSource;
class AutomaticStickmanControl;
class Boomboom;
class GameObject;
class HealthController;
class StickmanArcherController;

// One fighter's body-level state: kind, health, the damage its arrows carry and the one-shot
// effects on its next arrow. Children: "Health" and the figure "Stickman".
class StickmanArcherCharacter : public Component {
    GAME_COMPONENT(StickmanArcherCharacter)
public:
    enum class TypeComponent : int32_t { Cungthuong = 0, Linhdibo = 1, Linhgiap = 2, Boss = 3, Fly = 4, BossTrum = 5 };

    int weaponID = 0;
    float destroyDelay = 0;
    Ref<HealthController> health;
    Ref<StickmanArcherController> archer;
    Event<> onDie;
    Event<> onFreeze, onUnfreeze;
    bool immortal = false;
    bool dieforCoin = false;
    bool forceUseVideoReward = true;
    TypeComponent Type = TypeComponent::Cungthuong;
    Ref<::game::AutomaticStickmanControl> AutomaticStickmanControl; // the computer controller beside this figure
    float Dame = 10;
    bool addxuyengiap = false; // armour piercing for the next shot
    bool Phongtovcl = false;   // giant arrow for the next shot
    bool lowHealthAlert = false;
    std::vector<Ref<GameObject>> EffectXuyengiap;
    Ref<Boomboom> bom; // a foot soldier's bomb
    std::shared_ptr<AudioClip> beHitSound;
    std::shared_ptr<AudioClip> dieSound;
    Ref<AudioSource> audioSource;

    bool freeze() const { return _freeze; }
    void setFreeze(bool frozen);
    void beHit(float healthDamage, const Collision2D* coll);
    // Armour piercing for the next shot; false when dead or already on.
    bool addXuyengiap();
    void ShowEffectXuyengiap(bool check);
    void die();
    void die(Rigidbody2D* beHitRigidbody, Vec2 force);
    bool alive() const;

    void awake() override;
    void start() override;

private:
    void onHealthDie();
    bool _freeze = false;
    bool dead_ = false;
    Ref<Rigidbody2D> lastBody_;
    Vec2 lastForce_;
};

} // namespace game
