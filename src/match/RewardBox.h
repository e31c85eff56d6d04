#pragma once
#include "platform/core/Component.h"

namespace game {

// A pickup box dropped by a fallen enemy, or the boss chest. Tapping a box pays coins (or now
// and then opens the gift panel); the chest opens on a tap or by itself after timeDelay.
class RewardBox : public Component {
    GAME_COMPONENT(RewardBox)
public:
    bool bossChest = false;
    bool vipChest = false;
    float timeDelay = 4;
    bool isOpen = false;
    int paidCoins = 0;

    void claim();
    void openBossChest();
    Routine openChestLater();
    Routine payCoinsLater();

    void start() override;
    void update() override;

private:
    bool claimed_ = false;
};

} // namespace game
