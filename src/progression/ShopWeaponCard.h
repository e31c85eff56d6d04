#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/math/Vec.h"
#include "platform/tween/Tween.h"
#include "progression/FigureCatalogue.h"

namespace game {

class GameObject;

// One entry's card in the shop's weapon tab: children "Name", "Locked" (with "Buy/Cost") and
// "Enabled" (with "ActiveMark" and "ActiveButton"), and "Info" with the damage, delay and power
// rows.
class ShopWeaponCard : public Component {
    GAME_COMPONENT(ShopWeaponCard)
public:
    ShopWeaponCard() = default;
    explicit ShopWeaponCard(int weaponID) : WeaponID(weaponID) {}

    int WeaponID = 0;
    const FigureCatalogue::CatalogueEntry* property = nullptr;
    Ref<GameObject> lockedView, enabledView;
    // The enclosing shop's coin label, shaken after a failed purchase.
    Ref<GameObject> shopCoinLabel;

    // The shop listens: update its coin label at once and mark that the archer changed, so it
    // reloads the playing scene when it closes.
    static Event<int>& weaponChanged();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    void buyButtonClicked();
    void activeButtonClicked();
    void refresh();
    static void refreshAll();

private:
    void stopShake();
    Tween shake_;
};

} // namespace game
