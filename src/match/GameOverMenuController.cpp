/*
 * Keeps the coin and bonus amounts, switches its own object on, then writes each amount wherever
 * its text is set.
 */
#include "match/GameOverMenuController.h"

#include "platform/core/GameObject.h"
#include "platform/render/Text.h"

namespace game {

void GameOverMenuController::setValue(int c, int bonus) {
    coin = c;
    bonusCoin = bonus;
    gameObject()->setActive(true);
    if (Text* t = TextCoin.get()) t->setText(std::to_string(c));
    if (Text* t = TextBonus.get()) t->setText(std::to_string(bonus));
}

} // namespace game
