/*
 * Fills and drives one weapon card of the shop. awake() looks up the catalogue entry and writes
 * the texts and pictures that stay fixed, while refresh() switches the views that depend on
 * ownership and on the active weapon. Buying or activating changes the entry first, then redraws
 * every card and raises weaponChanged with the entry's index. A refused purchase shakes the shop's
 * coin label instead.
 */
#include "progression/ShopWeaponCard.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
// The listeners of one engine's shop.
struct WeaponShopEvents : EngineSystem {
    Event<int> weaponChanged;
};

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

// The event lives in a system of the running engine, so listeners of one engine do not hear
// another's cards.
Event<int>& ShopWeaponCard::weaponChanged() {
    return Engine::current().system<WeaponShopEvents>().weaponChanged;
}

void ShopWeaponCard::awake() {
    property = FigureCatalogue::get(WeaponID);
    if (!property) {
        // A card wired to a bad ID shows the first archer rather than nothing.
        property = &FigureCatalogue::weapons()[0];
    }
    GameObject* go = gameObject();
    setText(go, "Name", property->name);
    lockedView = go->find("Locked");
    enabledView = go->find("Enabled");
    const SpriteHandle picture("img_" + property->resourceName);
    // Both faces get the same picture, and a face or image missing from the card is passed over.
    for (GameObject* face : {lockedView.get(), enabledView.get()})
        if (GameObject* img = face ? face->find("Image") : nullptr)
            if (auto* image = img->getComponent<Image>()) image->sprite = picture;
    setText(lockedView, "Buy/Cost", std::to_string(property->price) + "   ");
    if (GameObject* bar = go->find("Info/Damage/Value/Image"))
        if (auto* image = bar->getComponent<Image>()) image->fillAmount = property->damage;
    setText(go, "Info/Delay/Value", property->delayDescribe);
    setText(go, "Info/Power/Value", property->superDamageDescribe);
}

void ShopWeaponCard::start() { refresh(); }
void ShopWeaponCard::onEnable() {
    // An enable before start() is skipped, since start() refreshes the card itself.
    if (started()) refresh();
}
void ShopWeaponCard::onDisable() { stopShake(); }

void ShopWeaponCard::refresh() {
    if (!property) return;
    const bool owned = property->isTakeOwn();
    if (lockedView) lockedView->setActive(!owned);
    if (enabledView) {
        enabledView->setActive(owned);
        // The mark and the button exclude each other, and they are left alone while the whole
        // enabled view is hidden.
        if (owned) {
            const bool active = property->isActive();
            setActive(enabledView, "ActiveMark", active);
            setActive(enabledView, "ActiveButton", !active);
        }
    }
}

// Activating one weapon also takes the mark from another, so redrawing only the clicked card would
// leave two marked.
void ShopWeaponCard::refreshAll() {
    for (auto* card : GameObject::findObjectsOfType<ShopWeaponCard>(true))
        card->refresh();
}

void ShopWeaponCard::buyButtonClicked() {
    if (!property) return;
    if (property->buy(false)) {
        property->setActive();
        weaponChanged().raise(property->index);
        refreshAll();
        return;
    }
    // Real time: the shop may sit over a paused match.
    if (shopCoinLabel && !shake_.isPlaying())
        shake_ = Tweens::shakePosition(shopCoinLabel->transform(), 0.5f, {8, 8, 0}, 30, 90, false)
                     .setIgnoreTimeScale()
                     .setTarget(shopCoinLabel.get());
}

void ShopWeaponCard::activeButtonClicked() {
    if (!property) return;
    property->setActive();
    refreshAll();
    weaponChanged().raise(property->index);
}

// Completing the shake puts the label back where it rests.
void ShopWeaponCard::stopShake() { shake_.kill(true); }

} // namespace game
