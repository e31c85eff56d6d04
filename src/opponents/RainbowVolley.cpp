/*
 * Shoots the arrows held in arrowTemplates, either spaced out by the fireAll routine or all
 * together through fireVolley. The unfired list is the state the two share: start fills it with
 * slot indexes, and whoever fires a slot takes it off first. fillSlots has to run before any shot,
 * because fire expects an ArrowController on the slot's object. Hits come back through arrowHit,
 * while trigger contacts are passed on as an event of the volley.
 */
#include "opponents/RainbowVolley.h"

#include "combat/ArrowController.h"
#include "combat/ArrowSlot.h"
#include "combat/CharacterDamageReceiver.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/tween/Tween.h"
#include "util/ColliderCallbackInterface.h"
#include "util/GameLayers.h"
#include "util/SceneGraph.h"

namespace game {

namespace {

StickmanArcherCharacter* matchPlayer() {
    MatchPlayerSide* side = MatchState::current().playerSide();
    return side ? side->currentPlayer() : nullptr;
}

RectTransform* playerArrow() {
    StickmanArcherCharacter* p = matchPlayer();
    StickmanArcherController* bow = p ? p->archer.get() : nullptr;
    if (!bow) return nullptr;
    // The first slot with a prefab wins; the wider search below also depends on a bow being set,
    // as the check above returns without one.
    for (auto& g : bow->arrowSlots)
        if (ArrowSlot* w = g.get(); w && w->arrowPrefab) return w->arrowPrefab.get();
    // Between shots the bow may list no nocked arrow; any of its arrow positions will do.
    for (ArrowSlot* w : p->gameObject()->getComponentsInChildren<ArrowSlot>(true))
        if (w->arrowPrefab) return w->arrowPrefab.get();
    return nullptr;
}

} // namespace

void RainbowVolley::fillSlots() {
    RectTransform* tpl = playerArrow();
    for (auto& slot : arrowTemplates) {
        GameObject* s = slot.get();
        // A slot that already holds a real arrow keeps it. Without a player arrow to copy, the
        // placeholder stays, and fire will switch it on but not shoot it.
        if (!s || s->getComponent<ArrowController>() || !tpl) continue;
        GameObject* a = instantiate(tpl->gameObject(), s->parent(), false);
        a->setActive(false);
        a->transform()->setPosition(s->transform()->position());
        a->transform()->setRotation(s->transform()->rotation());
        // The copy has taken over position and rotation by now, so the placeholder can go.
        destroy(s);
        slot = a;
    }
}

void RainbowVolley::start() {
    fillSlots();
    unfired.clear();
    for (size_t i = 0; i < arrowTemplates.size(); ++i) unfired.push_back(int(i));
    startRoutine(fireAll());
    if (GameObject* arc = gameObject()->find("Arc"))
        if (CanvasGroup* g = arc->getComponent<CanvasGroup>()) {
            // The fade may run on after the group is gone, hence the Ref and the check inside.
            Ref<CanvasGroup> ref = g;
            Tweens::value(1.f, 0.f, 1.2f, [ref](float a) {
                if (ref) ref->alpha = a;
            })
                .setDelay(0.5f)
                .setTarget(arc);
        }
}

// Arms and shoots one slot. With withPicture set, the arrow also takes the sprite the player's
// arrow has now, which may differ from the one copied in fillSlots.
void RainbowVolley::fire(int index, bool withPicture) {
    lastFired = index;
    fired.push_back(index);
    GameObject* a = arrowTemplates[size_t(index)].get();
    if (!a) return;
    a->setActive(true);
    a->setLayer(GameLayers::ArrowA);
    for (GameObject* d : a->descendantsBreadthFirst(false)) d->setLayer(GameLayers::ArrowA);
    ArrowController* arrow = a->getComponent<ArrowController>();
    if (!arrow) return;
    if (StickmanArcherCharacter* p = matchPlayer()) arrow->damage = p->shotDamage;
    if (withPicture)
        if (RectTransform* tpl = playerArrow())
            if (Image* mine = tpl->gameObject()->getComponentInChildren<Image>(true))
                if (Image* img = a->getComponentInChildren<Image>(true)) img->sprite = mine->sprite;
    Ref<RainbowVolley> self = this;
    // The relay reports trigger contacts, while onHit below reports collisions; both must be
    // hooked up before the shot.
    auto* relay = a->addComponent<TriggerEnterExitCallback2D>();
    relay->onTriggerEnter.add([self](GameObject* g, Collider2D* c) {
        if (self) self->OnArrowTriggerEnter(g, c);
    });
    arrow->onHit.add([self](float d, ArrowController* ar, const Collision2D& c) {
        if (self) self->arrowHit(d, ar, c);
    });
    arrow->shot(speed);
}

Routine RainbowVolley::fireAll() {
    while (!unfired.empty()) {
        size_t pick = size_t(Random::global().range(0, int(unfired.size())));
        int index = unfired[pick];
        unfired.erase(unfired.begin() + long(pick));
        fire(index, false);
        // No pause after the last arrow, so the countdown to the destroy starts at once.
        if (!unfired.empty()) co_await WaitForSeconds(gap);
    }
    // The volley's own object goes once its arrows have had time to land.
    destroy(gameObject(), 4);
}

void RainbowVolley::fireVolley() {
    // Stopped before the list is taken, so fireAll cannot wake later and go on. If nothing is left
    // unfired, only the destroy is scheduled.
    stopAllRoutines();
    auto rest = unfired;
    unfired.clear();
    for (int i : rest) fire(i, true);
    destroy(gameObject(), 4);
}

void RainbowVolley::arrowHit(float damage, ArrowController* arrow, const Collision2D& coll) {
    if (!coll.collider) return;
    // The collider struck may be a body part, so the receiver is looked for through its
    // transform's parents.
    Transform* t = SceneGraph::getParent<CharacterDamageReceiver>(coll.collider->transform());
    CharacterDamageReceiver* receiver = t ? t->gameObject()->getComponent<CharacterDamageReceiver>() : nullptr;
    if (!receiver) return;
    if (arrow) arrow->stopDestroy();
    receiver->beHit(damage, &coll);
}

// Raised as the volley's own event, so a listener subscribes once instead of to each arrow.
void RainbowVolley::OnArrowTriggerEnter(GameObject* arrow, Collider2D* coll) { onArrowTriggerEnter.raise(arrow, coll); }

} // namespace game
