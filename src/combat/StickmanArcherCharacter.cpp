#include "combat/StickmanArcherCharacter.h"

#include "combat/HealthController.h"
#include "combat/StickmanArcherController.h"
#include "opponents/AutomaticStickmanControl.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void StickmanArcherCharacter::awake() {
    if (!health)
        if (GameObject* h = gameObject()->find("Health")) health = h->getComponent<HealthController>();
    if (!archer)
        if (GameObject* s = gameObject()->find("Stickman")) archer = s->getComponent<StickmanArcherController>();
    if (!AutomaticStickmanControl)
        if (GameObject* holder = gameObject()->parent())
            if (GameObject* c = holder->child(1)) AutomaticStickmanControl = c->getComponent<::game::AutomaticStickmanControl>();
    if (!beHitSound) beHitSound = AudioClip::get("behit");
    if (!dieSound) dieSound = AudioClip::get("die");
    AudioSource* src = gameObject()->addComponent<AudioSource>();
    src->playOnAwake = false;
    audioSource = src;
}

void StickmanArcherCharacter::start() {
    if (HealthController* h = health.get()) {
        h->lowHealthAlert = lowHealthAlert;
        Ref<StickmanArcherCharacter> self = this;
        h->onDie.add([self] {
            if (self) self->onHealthDie();
        });
    }
}

bool StickmanArcherCharacter::alive() const {
    StickmanArcherController* a = archer.get();
    return !dead_ && (!a || a->alive);
}

void StickmanArcherCharacter::setFreeze(bool frozen) {
    if (StickmanArcherController* a = archer.get())
        if (Animation* anim = a->anim.get()) anim->setEnabled(!frozen);
    if (frozen)
        onFreeze.raise();
    else
        onUnfreeze.raise();
    _freeze = frozen;
}

void StickmanArcherCharacter::beHit(float healthDamage, const Collision2D* coll) {
    if (!alive()) return;
    lastBody_ = coll ? coll->rigidbody : nullptr; // the struck limb: the death push goes there
    lastForce_ = coll ? coll->relativeVelocity * -0.5f : Vec2{};
    if (StickmanArcherController* a = archer.get()) a->beHit();
    if (AudioSource* src = audioSource.get())
        if (beHitSound) src->playOneShot(beHitSound);
    if (HealthController* h = health.get()) h->addHealth(-healthDamage);
}

void StickmanArcherCharacter::onHealthDie() { die(lastBody_.get(), lastForce_); }

void StickmanArcherCharacter::die() { die(nullptr, {}); }

void StickmanArcherCharacter::die(Rigidbody2D* beHitRigidbody, Vec2 force) {
    if (dead_) return;
    onDie.raise();
    if (immortal) return;
    dead_ = true;
    if (AudioSource* src = audioSource.get())
        if (dieSound) src->playOneShot(dieSound);
    if (StickmanArcherController* a = archer.get()) a->die(beHitRigidbody, force);
    if (destroyDelay >= 0) destroy(gameObject(), destroyDelay);
}

bool StickmanArcherCharacter::addXuyengiap() {
    if (!alive() || addxuyengiap) return false;
    addxuyengiap = true;
    if (StickmanArcherController* a = archer.get()) a->ChangeMuitenXuyengiap();
    ShowEffectXuyengiap(true);
    return true;
}

void StickmanArcherCharacter::ShowEffectXuyengiap(bool check) {
    for (auto& e : EffectXuyengiap)
        if (GameObject* g = e.get()) g->setActive(check);
}

} // namespace game
