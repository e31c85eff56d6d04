/*
 * Lets the player's side take a bonus once, by touch or by arrow. A contact goes from
 * onTriggerEnter2D through takerOf and a layer test to take(), which claims the pickup, applies
 * its effect and sends it to the item panel. The owner reference acts as the lock: once it is set,
 * later contacts and the expiry timer leave the pickup alone.
 */
#include "opponents/ArenaPickup.h"

#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/FreezeElement.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tween.h"
#include "util/GameLayers.h"

namespace game {

bool ArenaPickup::setOwner(GameObject* who) {
    if (owner || !who) return false;
    owner = who;
    return true;
}

void ArenaPickup::start() {
    // An untaken pickup shrinks away instead of littering the field.
    Ref<ArenaPickup> self = this;
    invoke("expire", lifeTime, [self] {
        if (!self || self->owner) return;
        Tweens::scale(self->transform(), Vec3{0, 0, 1}, 0.3f).setTarget(self->gameObject());
        destroy(self->gameObject(), 0.3f);
    });
}

StickmanArcherCharacter* ArenaPickup::takerOf(Collider2D* coll) {
    if (!coll) return nullptr;
    GameObject* g = coll->gameObject();
    // An arrow on this layer stands for the player's current archer. With no player side there is
    // no taker, and the pickup stays on the field.
    if (g->layer() == GameLayers::ArrowA) {
        MatchPlayerSide* side = MatchState::current().playerSide();
        return side ? side->currentPlayer() : nullptr;
    }
    return g->getComponentInParent<StickmanArcherCharacter>(true);
}

bool ArenaPickup::apply(StickmanArcherCharacter* taker) {
    if (!taker) return false;
    if (kind == "shield") return taker->addShield(true, 5);
    if (kind == "superArrow") return taker->addArmourPiercing();
    if (kind == "freeze") {
        // Ice on every living enemy, whatever power the player's own archer has.
        bool any = false;
        auto ice = [&any](StickmanArcherCharacter* c) {
            if (!c || !c->alive() || !c->freezePrefab) return;
            // Ice already on the figure is removed before the new copy is put on, so a second
            // freeze does not pile up on the first.
            for (FreezeElement* f : c->gameObject()->getComponentsInChildren<FreezeElement>(true)) f->destroy();
            instantiate(c->freezePrefab.get(), c->gameObject(), false)->setActive(true);
            any = true;
        };
        for (auto& e : MatchState::current().regulars) ice(e.get());
        for (auto& b : MatchState::current().bosses) ice(b.get());
        return any;
    }
    if (kind == "rainbow") {
        MatchDisplay* display = MatchState::current().display();
        return display && display->startRainbow();
    }
    return false;
}

bool ArenaPickup::take(StickmanArcherCharacter* taker) {
    // The claim comes before the effect, so the pickup is used up even when apply returns false,
    // for example a freeze with no living enemy.
    if (!taker || !setOwner(taker->gameObject())) return false;
    bool applied = apply(taker);
    Log::info("Pickup {} taken{}", kind, applied ? "" : " (no effect now)");
    if (auto* src = gameObject()->getComponent<AudioSource>()) src->playOneShot(AudioClip::get("Pickup"));
    if (PickupCollector* panel = MatchState::current().pickups()) {
        panel->collectPickup(gameObject(), kind, 0.6f);
    } else {
        // Without a collector panel the pickup shrinks where it is; the tween and the delayed
        // destroy both take 0.2 seconds.
        Tweens::scale(transform(), Vec3{0, 0, 1}, 0.2f).setTarget(gameObject());
        destroy(gameObject(), 0.2f);
    }
    return true;
}

void ArenaPickup::onTriggerEnter2D(Collider2D* other) {
    if (owner || !accepts(other)) return;
    StickmanArcherCharacter* taker = takerOf(other);
    // Only the player's side collects; an enemy's arrow passes through.
    if (!taker || taker->gameObject()->layer() != GameLayers::StickmanA) return;
    take(taker);
}

} // namespace game
