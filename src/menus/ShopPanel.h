#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "progression/Inventory.h"

namespace game {

class GameObject;
class Image;
class Text;

// The shop: a coin tab (coins for rubies, coins for a video) and an item tab (single items for
// coins). It opens on the tab the menu asked for and closes back to the button bar.
class ShopPanel : public Component {
    GAME_COMPONENT(ShopPanel)
public:
    enum Tab { Coins = 0, Items = 1 };
    static constexpr const char* videoPlacement = "coinshop_reward";
    static constexpr const char* closePlacement = "shopbacktohome";

    std::array<Ref<GameObject>, 2> pages;
    std::array<Ref<Image>, 2> tabButtons;
    std::array<Ref<Text>, 4> itemCounts; // by ItemKind
    Ref<Text> coinAmount;                // the shop's own coin counter

    void onEnable() override;
    void onDisable() override;
    void switchTab(int tab);
    int tab() const { return tab_; }
    // A coin offer, 0..3: the first pays after a video, the others take rubies.
    void TouchButton(int offer);
    // One item for coins; short coins shake every coin counter on screen.
    void buyItem(ItemKind kind);
    void close();

private:
    void refreshCounts();
    void shakeCoinCounters();
    void paid(int coins);
    int tab_ = Coins;
    std::vector<Tween> shakes_;
};

} // namespace game
