/*
 * Shows how many of one item kind are owned: the slot's type picks an inventory count, and the
 * slot then displays either that number or its price layout.
 */
#include "match/ItemCountLabel.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "progression/Inventory.h"

namespace game {

int ItemCountLabel::countOf(const std::string& type) {
    std::string t = type;
    // The comparisons below are in lower case, so "superArrow" matches as "superarrow". Taking
    // unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (t == "health") return Inventory::get().count(ItemKind::Health);
    if (t == "superarrow") return Inventory::get().count(ItemKind::SuperArrow);
    if (t == "shield") return Inventory::get().count(ItemKind::Shield);
    if (t == "rainbow") return Inventory::get().count(ItemKind::Rainbow);
    return 0;
}

void ItemCountLabel::UpdateNumberCount() {
    int n = countOf(type);
    GameObject* number = gameObject()->find("Number");
    GameObject* price = gameObject()->find("PriceLayout");
    if (number)
        if (Text* t = number->getComponentInChildren<Text>(true)) t->setText(std::to_string(n));
    // The two conditions are opposites, so with both children present exactly one is visible.
    if (price) price->setActive(n <= 0);
    if (number) number->setActive(n > 0);
}

} // namespace game
