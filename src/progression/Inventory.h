#pragma once
#include <array>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// The consumables carried into a match.
enum class ItemKind { Shield, Health, SuperArrow, Rainbow };

struct InventoryChanged {
    ItemKind kind = ItemKind::Shield;
    int amount = 0; // as asked, negative when one is used
    int total = 0;
};

// How many of each consumable the player owns; a new player has one of each. No cache: every
// read goes to the store and every change saves at once. The event belongs to the running
// engine.
class Inventory : public EngineSystem {
public:
    static constexpr std::array<ItemKind, 4> kinds = {ItemKind::Shield, ItemKind::Health,
                                                      ItemKind::SuperArrow, ItemKind::Rainbow};
    // "shieldItem", "healthItem", "superArrowItem", "RainbowItem".
    static const std::string& key(ItemKind kind);

    // The running engine's inventory.
    static Inventory& get();

    int count(ItemKind kind) const;
    // Saturating. Callers check the count before taking one away, so no floor is applied here.
    void add(ItemKind kind, int amount);
    // Raised after every add has saved.
    Event<const InventoryChanged&> changed;
};

} // namespace game
