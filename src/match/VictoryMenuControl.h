#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Text;

// The victory screen: the coins of the match and the chest bonus, and the way on.
class VictoryMenuControl : public Component {
    GAME_COMPONENT(VictoryMenuControl)
public:
    Ref<Text> TextCoin, TextBonus;
    int coin = 0, bonusCoin = 0;

    // Opens the screen with these amounts.
    void setValue(int coin, int bonusCoin);
};

} // namespace game
