/*
 * Turns a tap on an item slot into an effect and a payment, and receives pickups that fly into the
 * slots. The touch methods read the slot's price and the current player and pass them to use(),
 * which applies the effect first and then charges one owned item or coins. Owned stock lives in
 * Inventory and is redrawn by UpdateItemNumber(); pickup tallies live in Counters and are redrawn
 * by updateUI(). awake() registers the panel as the instance and as the pickup receiver, and
 * onDestroy() takes both back.
 */
#include "match/ItemPanelController.h"

#include <algorithm>
#include <cctype>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "match/MatchHud.h"
#include "match/ItemCountLabel.h"
#include "match/MatchAds.h"
#include "match/MatchController.h"
#include "opponents/CoinCounterLabel.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "progression/Counters.h"
#include "progression/TutorialProgress.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"

namespace game {

namespace {

// Rainbow is the enumerator without its own case here and in kindOf(), so an item added to the
// enum would be treated as a rainbow until both switches name it.
Counter achievementOf(ItemPanelController::Item item) {
    using I = ItemPanelController::Item;
    switch (item) {
    case I::Shield: return Counter::AchievementShieldsUsed;
    case I::Health: return Counter::AchievementHealsUsed;
    case I::SuperArrow: return Counter::AchievementSuperArrowsUsed;
    default: return Counter::AchievementRainbowsUsed;
    }
}

ItemKind kindOf(ItemPanelController::Item item) {
    using I = ItemPanelController::Item;
    switch (item) {
    case I::Shield: return ItemKind::Shield;
    case I::Health: return ItemKind::Health;
    case I::SuperArrow: return ItemKind::SuperArrow;
    default: return ItemKind::Rainbow;
    }
}

int owned(ItemPanelController::Item item) { return Inventory::get().count(kindOf(item)); }

void spendOne(ItemPanelController::Item item) {
    if (owned(item) <= 0) return; // never below 0
    Inventory::get().add(kindOf(item), -1);
}

// Returns whether the effect took hold, and use() charges only on true. Rainbow comes before the
// player check because it works through the match HUD; the other three need an archer that is
// alive.
bool applyTo(ItemPanelController::Item item, StickmanArcherCharacter* player) {
    using I = ItemPanelController::Item;
    if (item == I::Rainbow) {
        MatchHud* gc = MatchHud::instance();
        return gc && gc->startRainbowVolley();
    }
    if (!player || !player->alive()) return false;
    switch (item) {
    case I::Shield: return player->addShield(false, 5);
    case I::Health: return player->addHealth(500);
    default: return player->addArmourPiercing();
    }
}

// The slot a pickup kind flies to: freeze pickups count in the "Rainbow" tally's slot.
const char* slotOfKind(const std::string& kind) {
    if (kind == "health") return "health";
    if (kind == "shield") return "shield";
    if (kind == "superArrow") return "superArrow";
    return "Rainbow";
}

} // namespace

const char* ItemPanelController::slotName(Item item) {
    switch (item) {
    case Item::Shield: return "shield";
    case Item::Health: return "health";
    case Item::SuperArrow: return "superArrow";
    default: return "Rainbow";
    }
}

ItemPanelController* ItemPanelController::instance() { return instanceOf<ItemPanelController>(); }

void ItemPanelController::awake() {
    Engine::current().instances().set(this);
    MatchState::current().setPickups(this, this);
    itemPanelController = this;
}

void ItemPanelController::onDestroy() {
    // At shutdown the engine may already be gone, hence the lookup that can give null. Both
    // registrations must go, or they would point at a destroyed panel.
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        e->system<MatchState>().release(this);
    }
}

StickmanArcherCharacter* ItemPanelController::getPlayer() {
    // The arena is also built under the menu's scene name, so the match controller in the
    // scene, not the scene's name, tells a playing scene.
    MatchController* psc = MatchController::instance();
    return psc ? psc->player.get() : nullptr;
}

ItemPanelController::Use ItemPanelController::use(Item item, int price, StickmanArcherCharacter* player) {
    // The order of the checks decides which reason the caller gets. A time scale of exactly 0
    // refuses every item before stock or price is looked at.
    if (Time::timeScale() == 0) return Use::Paused;
    if (item == Item::Rainbow)
        if (MatchHud* gc = MatchHud::instance(); gc && gc->rainbowPreparing) return Use::NotApplied;
    // A missing player is reported as NoTarget, while a dead one passes here and comes back from
    // applyTo() as NotApplied.
    if (item != Item::Rainbow && !player) return Use::NoTarget;
    Use done;
    // With none owned and a price of 50, 30 coins give NotEnoughCoin and shake the counters, while
    // 80 coins apply the effect and leave 30. A bought item is used on the spot and never enters
    // the inventory.
    if (owned(item) <= 0) {
        if (Wallet::get().coins() < price) {
            notEnoughCoin();
            return Use::NotEnoughCoin;
        }
        // The effect goes before the payment, so a refused one costs no coins.
        if (!applyTo(item, player)) return Use::NotApplied;
        Wallet::get().addCoins(-price);
        updateCoinUI();
        done = Use::Bought;
    } else {
        if (!applyTo(item, player)) return Use::NotApplied;
        spendOne(item);
        // This method is static, so it reaches the labels through the live panel, if there is one.
        // A purchase needs no such refresh because the owned count stays as it was.
        if (ItemPanelController* p = instance()) p->UpdateItemNumber();
        done = Use::Used;
    }
    // Bought and owned uses count alike, but nothing is counted before the tutorial is finished.
    if (TutorialProgress::finished()) {
        Counters::raise(Counter::DailyItemsUsed);
        Counters::raise(achievementOf(item));
    }
    return done;
}

int ItemPanelController::priceOf(Item item) const {
    GameObject* slot = gameObject()->find(slotName(item));
    if (!slot) return 0;
    // A label assigned for the item wins over a search under the slot. The index relies on
    // priceLabels following the order of the Item enum.
    Text* t = priceLabels[size_t(item)].get();
    if (!t) t = slot->getComponentInChildren<Text>(true);
    if (!t) return 0;
    // std::stoi reads the leading number and ignores what follows, so "120 coins" gives 120. It
    // throws when no number leads or the value does not fit an int, and both cases end as 0 with a
    // log entry.
    try {
        return std::stoi(t->text);
    } catch (...) {
        Log::error("Item slot {}: no price in \"{}\"", slotName(item), t->text);
        return 0;
    }
}

// The slot shakes only when something was really used. The shake ignores the time scale, and a
// refused tap just returns its reason.
ItemPanelController::Use ItemPanelController::touch(Item item) {
    Use u = use(item, priceOf(item), getPlayer());
    if (u == Use::Used || u == Use::Bought)
        if (GameObject* slot = gameObject()->find(slotName(item)))
            Tweens::shakeScale(slot->transform(), 0.25f, {0.15f, 0.15f, 0}).setIgnoreTimeScale().setTarget(slot);
    return u;
}

void ItemPanelController::touchedShield() { touch(Item::Shield); }
void ItemPanelController::touchedHealth() { touch(Item::Health); }
void ItemPanelController::touchSuperArrow() { touch(Item::SuperArrow); }
void ItemPanelController::touchRainbow() { touch(Item::Rainbow); }

void ItemPanelController::UpdateItemNumber() {
    for (auto* c : gameObject()->getComponentsInChildren<ItemCountLabel>(true)) c->UpdateNumberCount();
}

void ItemPanelController::notEnoughCoin() {
    for (CoinCounterLabel* c : GameObject::findObjectsOfType<CoinCounterLabel>())
        Tweens::shakePosition(c->transform(), 0.5f, {8, 8, 0}).setIgnoreTimeScale().setTarget(c->gameObject());
}

void ItemPanelController::updateCoinUI() { CoinCounterLabel::refreshAll(0, 0.6f); }

void ItemPanelController::claimGift() {
    MatchHud* gc = MatchHud::instance();
    if (!gc) return;
    // The match's gift panel pays and closes; every count display then shows the new stock.
    Ref<MatchHud> g = gc;
    gc->ClaimGift();
    // The whole scene is searched here, whereas UpdateItemNumber() reaches only the labels under
    // this panel.
    for (auto* c : GameObject::findObjectsOfType<ItemCountLabel>()) c->UpdateNumberCount();
    (void)g;
}

void ItemPanelController::showPanel(bool show) {
    Animator* a = gameObject()->getComponent<Animator>();
    // While the animator's "show" flag is set, the slots are left as they are, whichever value was
    // passed.
    if (a && a->GetBool("show")) return;
    setSlotsActive(show);
}

void ItemPanelController::setSlotsActive(bool on) {
    for (GameObject* c : gameObject()->children()) c->setActive(on);
}

void ItemPanelController::takeItem(GameObject* item, const std::string& kind, float duration) {
    if (!item) return;
    // The tally rises at once, but the badges are redrawn only when the flight ends. A kind not
    // named here, such as "freeze", goes to the freeze tally, which matches the slot that
    // slotOfKind() picks.
    if (kind == "health") Counters::add(Counter::HealthPickedUp, 1);
    else if (kind == "shield") Counters::add(Counter::ShieldsPickedUp, 1);
    else if (kind == "superArrow") Counters::add(Counter::SuperArrowsPickedUp, 1);
    else Counters::add(Counter::FreezesPickedUp, 1);
    // Without its body and colliders the pickup is moved by the tween alone and cannot hit
    // anything on the way.
    if (auto* rb = item->getComponent<Rigidbody2D>()) destroy(rb);
    for (Collider2D* c : item->getComponents<Collider2D>()) destroy(c);
    GameObject* slot = gameObject()->find(slotOfKind(kind));
    // A hidden slot is no target to fly to, so the pickup then shrinks away where it is.
    if (slot && slot->activeInHierarchy()) {
        Tweens::move(item->transform(), slot->transform()->position(), duration).setEase(EaseType::InQuad).setTarget(item);
        Tweens::scale(item->transform(), 0.5f, duration).setTarget(item);
    } else {
        Tweens::scale(item->transform(), Vec3{0, 0, 1}, duration).setTarget(item);
    }
    // Destruction, tween and badge refresh share one duration, so the pickup disappears as it
    // arrives and the new number follows.
    destroy(item, duration);
    // The panel may be destroyed during the flight, so the callback tests the reference first.
    Ref<ItemPanelController> self = this;
    invoke("updateUI", duration, [self] {
        if (self) self->updateUI();
    });
}

void ItemPanelController::updateUI() {
    updateShield();
    updateHealth();
    updateRainbow();
    updateSuperArrow();
}

void ItemPanelController::updateShield() {
    updateUI(gameObject()->find("shield"), Counters::get(Counter::ShieldsPickedUp));
}
void ItemPanelController::updateHealth() {
    updateUI(gameObject()->find("health"), Counters::get(Counter::HealthPickedUp));
}
// The "Rainbow" slot's badge shows the freeze tally, not the number of rainbows owned.
void ItemPanelController::updateRainbow() {
    updateUI(gameObject()->find("Rainbow"), Counters::get(Counter::FreezesPickedUp));
}
void ItemPanelController::updateSuperArrow() {
    updateUI(gameObject()->find("superArrow"), Counters::get(Counter::SuperArrowsPickedUp));
}

// Missing parts are skipped one by one, so a slot may lack the text or the icon. At 0 the badge is
// hidden and its icon faded to 0.3; from 1 up it is shown at full opacity.
void ItemPanelController::updateUI(GameObject* slot, int value) {
    if (!slot) return;
    GameObject* badge = slot->find("number");
    if (!badge) return;
    if (GameObject* t = badge->find("text"))
        if (Text* label = t->getComponent<Text>()) label->setText(std::to_string(value));
    badge->setActive(value > 0);
    if (GameObject* icon = badge->find("icon"))
        if (Image* img = icon->getComponent<Image>()) img->color = changeAlpha(img->color, value > 0 ? 1.f : 0.3f);
}

Color ItemPanelController::changeAlpha(Color color, float alpha) { return color.withAlpha(alpha); }

} // namespace game
