#pragma once
#include <array>
#include <string>

#include "combat/MatchHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace game {

class GameObject;
class StickmanArcherCharacter;
class Text;

// The in-match item panel: four slots ("shield", "health", "superArrow", "Rainbow") that use an
// owned item, or buy and use one at once for the slot's coin price when none is left. Also
// catches pickups flying into their slots and claims the in-match gift after a video.
class ItemPanelController : public Component, public PickupCollector {
    GAME_COMPONENT(ItemPanelController)
public:
    // The live item panel, the last one awake.
    static ItemPanelController* instance();
    Ref<ItemPanelController> itemPanelController;

    enum class Item { Shield, Health, SuperArrow, Rainbow };
    // Each slot's coin price label, by Item.
    std::array<Ref<Text>, 4> priceLabels;
    // Slot name of an item.
    static const char* slotName(Item item);
    // What a tap did: used an owned one, bought and used one, or nothing and why.
    enum class Use { Used, Bought, Paused, NoTarget, NotApplied, NotEnoughCoin };
    // The tap's steps with the effect given: spend one owned item, or `price` coins when none
    // is owned; nothing is spent when the effect does not apply.
    static Use use(Item item, int price, StickmanArcherCharacter* player);

    void touchedShield();
    void touchedHealth();
    void touchSuperArrow();
    void touchRainbow();
    Use touch(Item item);

    void UpdateItemNumber();
    static StickmanArcherCharacter* getPlayer();
    static void notEnoughCoin();
    static void updateCoinUI();
    void claimGift();
    void showPanel(bool show);
    void _showPanel() { showPanel(true); }
    void _hidePanel() { showPanel(false); }
    void setSlotsActive(bool on);

    void takeHealthItem(GameObject* item, float duration) { takeItem(item, "health", duration); }
    void takeShieldItem(GameObject* item, float duration) { takeItem(item, "shield", duration); }
    void takeFreezeItem(GameObject* item, float duration) { takeItem(item, "freeze", duration); }
    void takeSuperArrowItem(GameObject* item, float duration) { takeItem(item, "superArrow", duration); }
    // Counts the pickup in its tally and flies it to its slot.
    void takeItem(GameObject* item, const std::string& kind, float duration);
    void updateUI();
    void updateShield();
    void updateHealth();
    void updateRainbow();
    void updateSuperArrow();
    void updateUI(GameObject* slot, int value);
    static Color changeAlpha(Color color, float alpha);
    // The coin price written in a slot.
    int priceOf(Item item) const;

    void awake() override;
    void onDestroy() override;
    void collectPickup(GameObject* item, const std::string& kind, float seconds) override { takeItem(item, kind, seconds); }
};

} // namespace game
