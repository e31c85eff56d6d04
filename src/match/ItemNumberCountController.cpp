/*
 * Shows how many of a slot's item the player owns, switching between the number and the price
 * layout. Both start and onEnable refresh it, so a slot switched back on rereads the stock.
 */
#include "match/ItemNumberCountController.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "progression/GamePref.h"

namespace game {

int ItemNumberCountController::countOf(const std::string& type) {
    std::string t = type;
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (t == "health") return ItemPref::getHealthItem();
    if (t == "superarrow") return ItemPref::getSuperArrowItem();
    if (t == "shield") return ItemPref::getShieldItem();
    if (t == "rainbow") return ItemPref::getRainbowItem();
    return 0;
}

void ItemNumberCountController::UpdateNumberCount() {
    int n = countOf(type);
    GameObject* number = gameObject()->find("Number");
    GameObject* price = gameObject()->find("PriceLayout");
    if (number)
        if (Text* t = number->getComponentInChildren<Text>(true)) t->setText(std::to_string(n));
    // The two tests are opposites: a stock of 3 shows the number, a stock of 0 the price.
    if (price) price->setActive(n <= 0);
    if (number) number->setActive(n > 0);
}

} // namespace game
