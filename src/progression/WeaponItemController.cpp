/*
 * Fills and drives a weapon card whose entry comes from WeaponPref. awake() writes what stays
 * fixed, and refresh() shows the locked or enabled view from the entry's present state. Buying or
 * activating updates the entry, redraws every card and raises this card's own weaponChanged. A
 * refused purchase runs shake() as a routine on the coin label, with coinShaking and shakeRest_
 * holding what restoreShake() needs to put it back.
 */
#include "progression/WeaponItemController.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"

namespace game {

namespace {
void setText(GameObject* root, const char* path, const std::string& text) {
    if (!root) return;
    if (GameObject* g = root->find(path))
        if (auto* t = g->getComponent<Text>()) t->text = text;
}
void setActive(GameObject* root, const char* path, bool on) {
    if (!root) return;
    if (GameObject* g = root->find(path)) g->setActive(on);
}
} // namespace

void WeaponItemController::awake() {
    property = WeaponPref::get(WeaponID);
    if (!property) {
        // A card wired to a bad ID shows the first archer rather than nothing.
        property = &WeaponPref::weapons()[0];
    }
    GameObject* go = gameObject();
    setText(go, "Name", property->name);
    lockedView = go->find("Locked");
    enabledView = go->find("Enabled");
    const SpriteHandle picture("img_" + property->resourceName);
    // Either face may be missing from the card; the one that exists still gets its picture.
    for (GameObject* face : {lockedView.get(), enabledView.get()})
        if (GameObject* img = face ? face->find("Image") : nullptr)
            if (auto* image = img->getComponent<Image>()) image->sprite = picture;
    setText(lockedView, "Buy/Cost", std::to_string(property->price) + "   ");
    if (GameObject* bar = go->find("Info/Damage/Value/Image"))
        if (auto* image = bar->getComponent<Image>()) image->fillAmount = property->damage;
    setText(go, "Info/Delay/Value", property->delayDescribe);
    setText(go, "Info/Power/Value", property->superDamageDescribe);
}

void WeaponItemController::start() { refresh(); }
void WeaponItemController::onEnable() {
    // start() does the first refresh, so an enable before it is skipped.
    if (started()) refresh();
}
void WeaponItemController::onDisable() { stopShake(); }

void WeaponItemController::refresh() {
    if (!property) return;
    const bool owned = property->isTakeOwn();
    if (lockedView) lockedView->setActive(!owned);
    if (enabledView) {
        enabledView->setActive(owned);
        if (owned) {
            const bool active = property->isActive();
            setActive(enabledView, "ActiveMark", active);
            setActive(enabledView, "ActiveButton", !active);
        }
    }
}

// The weapon that was active before has its own card, which must lose its mark as well.
void WeaponItemController::refreshAll() {
    for (auto* card : GameObject::findObjectsOfType<WeaponItemController>(true))
        card->refresh();
}

void WeaponItemController::buyButtonClicked() {
    if (!property) return;
    if (property->buy(false)) {
        property->setActive();
        weaponChanged.raise(property->index);
        refreshAll();
        return;
    }
    // While coinShaking is set, a further click is ignored. Otherwise shakeRest_ would be taken
    // from a displaced label, and the label would come to rest in the wrong place.
    if (shopCoinLabel && !coinShaking) {
        coinShaking = shopCoinLabel;
        // The resting position has to be read before the routine starts to move the label.
        shakeRest_ = coinShaking->transform()->localPosition();
        shakeRoutine_ = startRoutine(shake(0.5f));
    }
}

void WeaponItemController::activeButtonClicked() {
    if (!property) return;
    property->setActive();
    refreshAll();
    weaponChanged.raise(property->index);
}

// Real time: the shop may sit over a paused match.
Routine WeaponItemController::shake(float seconds) {
    const double end = Time::realtimeSinceStartup() + seconds;
    while (Time::realtimeSinceStartup() < end) {
        // The label may disappear during the shake; the loop then just runs out its time.
        if (coinShaking) {
            Random& r = Engine::current().random();
            // Each offset is added to the resting position, not to the current one, so the label
            // stays within 8 units on x and y and does not drift.
            coinShaking->transform()->setLocalPosition(shakeRest_ +
                                                       Vec3{r.range(-8.f, 8.f), r.range(-8.f, 8.f), 0});
        }
        co_await NextFrame{};
    }
    // The routine clears its own handle first, so a later stopShake() does not try to stop one
    // that has ended.
    shakeRoutine_ = {};
    restoreShake();
}

// Resetting coinShaking also allows the next shake, and makes a second call do nothing.
void WeaponItemController::restoreShake() {
    if (coinShaking) coinShaking->transform()->setLocalPosition(shakeRest_);
    coinShaking.reset();
}

// A stopped routine does not reach its own last lines, so the label is put back here.
void WeaponItemController::stopShake() {
    if (shakeRoutine_) stopRoutine(shakeRoutine_);
    restoreShake();
}

} // namespace game
