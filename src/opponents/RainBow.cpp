/*
 * Fires a volley of arrows, one for each filled slot in ArrowPreb. start fills the slots, lists
 * their indexes in ran and starts ShowArrow, which draws them in random order with a pause
 * between; Shot cuts that short and fires the rest at once. Both go through fire, which arms one
 * arrow and ties its hits to arrowHit. An index leaves ran before its arrow is fired, so the two
 * paths never shoot the same slot twice.
 */
#include "opponents/RainBow.h"

#include "combat/ArrowController.h"
#include "combat/CharacterDamageReceiver.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/WeaponGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/tween/Tween.h"
#include "util/ColliderCallbackInterface.h"
#include "util/GameLayers.h"
#include "util/UniGOFunc.h"

namespace game {

namespace {

StickmanArcherCharacter* matchPlayer() {
    MatchPlayerSide* side = MatchState::current().playerSide();
    return side ? side->currentPlayer() : nullptr;
}

// Null when there is no player, no bow or no arrow prefab set; fillSlots then leaves the
// placeholders as they are.
RectTransform* playerArrow() {
    StickmanArcherCharacter* p = matchPlayer();
    StickmanArcherController* bow = p ? p->archer.get() : nullptr;
    if (!bow) return nullptr;
    for (auto& g : bow->arrowPosition)
        if (WeaponGenerator* w = g.get(); w && w->arrowPrefab) return w->arrowPrefab.get();
    // Between shots the bow may list no nocked arrow; any of its arrow positions will do.
    for (WeaponGenerator* w : p->gameObject()->getComponentsInChildren<WeaponGenerator>(true))
        if (w->arrowPrefab) return w->arrowPrefab.get();
    return nullptr;
}

} // namespace

void RainBow::fillSlots() {
    RectTransform* tpl = playerArrow();
    for (auto& slot : ArrowPreb) {
        GameObject* s = slot.get();
        if (!s || s->getComponent<ArrowController>() || !tpl) continue;
        GameObject* a = instantiate(tpl->gameObject(), s->parent(), false);
        // Stays inactive in the placeholder's place until fire wakes it.
        a->setActive(false);
        a->transform()->setPosition(s->transform()->position());
        a->transform()->setRotation(s->transform()->rotation());
        destroy(s);
        // The slot must point to the copy, since fire looks arrows up by index.
        slot = a;
    }
}

void RainBow::start() {
    fillSlots();
    ran.clear();
    for (size_t i = 0; i < ArrowPreb.size(); ++i) ran.push_back(int(i));
    startRoutine(ShowArrow());
    if (GameObject* arc = gameObject()->find("Arc"))
        if (CanvasGroup* g = arc->getComponent<CanvasGroup>()) {
            Ref<CanvasGroup> ref = g;
            Tweens::value(1.f, 0.f, 1.2f, [ref](float a) {
                if (ref) ref->alpha = a;
            })
                .setDelay(0.5f)
                .setTarget(arc);
        }
}

void RainBow::fire(int index, bool withPicture) {
    u = index;
    // Recorded before the checks below, so an empty slot counts as fired too.
    fired.push_back(index);
    GameObject* a = ArrowPreb[size_t(index)].get();
    if (!a) return;
    a->setActive(true);
    a->setLayer(GameLayers::ArrowA);
    for (GameObject* d : a->descendantsBreadthFirst(false)) d->setLayer(GameLayers::ArrowA);
    ArrowController* arrow = a->getComponent<ArrowController>();
    if (!arrow) return;
    // Read at the moment of firing, so later arrows of the volley take the player's damage as it
    // is then.
    if (StickmanArcherCharacter* p = matchPlayer()) arrow->damage = p->Dame;
    if (withPicture)
        if (RectTransform* tpl = playerArrow())
            if (Image* mine = tpl->gameObject()->getComponentInChildren<Image>(true))
                if (Image* img = a->getComponentInChildren<Image>(true)) img->sprite = mine->sprite;
    // An arrow may outlive the volley, so its handlers hold a Ref and do nothing once the volley
    // is gone.
    Ref<RainBow> self = this;
    auto* relay = a->addComponent<TriggerEnterExitCallback2D>();
    relay->onTriggerEnter.add([self](GameObject* g, Collider2D* c) {
        if (self) self->OnArrowTriggerEnter(g, c);
    });
    arrow->onHit.add([self](float d, ArrowController* ar, const Collision2D& c) {
        if (self) self->arrowHit(d, ar, c);
    });
    // Comes last, so that damage and handlers are in place before the arrow flies.
    arrow->shot(speed);
}

Routine RainBow::ShowArrow() {
    while (!ran.empty()) {
        size_t pick = size_t(Random::global().range(0, int(ran.size())));
        // pick is a place in ran, not a slot: with 0, 1, 2 left, pick 1 fires slot 1 and leaves 0,
        // 2, where pick 1 now means slot 2.
        int index = ran[pick];
        ran.erase(ran.begin() + long(pick));
        fire(index, false);
        if (!ran.empty()) co_await WaitForSeconds(gap);
    }
    // The volley's own object goes once its arrows have had time to land.
    destroy(gameObject(), 4);
}

void RainBow::Shot() {
    // This ends ShowArrow together with the destroy at its end, which is why Shot schedules its
    // own.
    stopAllRoutines();
    auto rest = ran;
    ran.clear();
    for (int i : rest) fire(i, true);
    destroy(gameObject(), 4);
}

void RainBow::arrowHit(float damage, ArrowController* arrow, const Collision2D& coll) {
    if (!coll.collider) return;
    Transform* t = UniGOFunc::getParent<CharacterDamageReceiver>(coll.collider->transform());
    CharacterDamageReceiver* receiver = t ? t->gameObject()->getComponent<CharacterDamageReceiver>() : nullptr;
    // A hit on something without a receiver does no damage here, and the arrow's stopDestroy is
    // not called.
    if (!receiver) return;
    if (arrow) arrow->stopDestroy();
    receiver->beHit(damage, &coll);
}

void RainBow::OnArrowTriggerEnter(GameObject* arrow, Collider2D* coll) { onArrowTriggerEnter.raise(arrow, coll); }

} // namespace game
