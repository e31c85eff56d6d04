/*
 * Works straight on the preference store: add reads the count, writes and saves the new total, and
 * only then raises the event, so a listener reading count sees the new number.
 */
#include "progression/Inventory.h"

#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/Saturating.h"

namespace game {

namespace {
// In the order of ItemKind.
const std::array<std::string, 4> keys = {"shieldItem", "healthItem", "superArrowItem", "RainbowItem"};
constexpr int startingCount = 1;
} // namespace

// The enum value is the index into keys, so both must stay in step.
const std::string& Inventory::key(ItemKind kind) { return keys[static_cast<size_t>(kind)]; }

Inventory& Inventory::get() { return Engine::current().system<Inventory>(); }

int Inventory::count(ItemKind kind) const { return Prefs::getInt(key(kind), startingCount); }

void Inventory::add(ItemKind kind, int amount) {
    const int total = saturatingAdd(count(kind), amount);
    Prefs::setInt(key(kind), total);
    Prefs::save();
    changed.raise({kind, amount, total});
}

} // namespace game
