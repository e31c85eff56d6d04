#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace game {

// What the floors below the menus ask of the scene's menu: the loading overlay starts the
// tutorial's match from it, the coin bar opens its shop, the reward popup reads its video
// payout and closes its purchase popup, the end of a match offers the rate-us panel. The menu registers itself as it wakes (the first wins).
class MenuLink : public Component {
public:
    static MenuLink* instance() { return instanceOf<MenuLink>(); }
    // A first start: straight into the tutorial's match, where the scene has a tutorial to run.
    virtual void startTutorialMatch() = 0;
    // False when the scene has no shop panel.
    virtual bool openShop(int tab) = 0;
    // The coins a rewarded video pays on the menu.
    virtual float videoCoinReward() const = 0;
    virtual void hideShopPopup() = 0;
    // Offers the rate-us panel (the menu itself skips it once the player has rated).
    virtual void offerRating() {}
};

} // namespace game
