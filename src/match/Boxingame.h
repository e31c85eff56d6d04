#pragma once
#include "platform/core/Component.h"

namespace game {

// A pickup box dropped by a fallen enemy, or the boss chest. Tapping a box pays coins (or now
// and then opens the gift panel); the chest opens on a tap or by itself after timeDelay.
class Boxingame : public Component {
    GAME_COMPONENT(Boxingame)
public:
    bool boxBoss = false;
    bool boxVIP = false;
    float timeDelay = 4;
    bool isOpen = false;
    int IndexCoin = 0;

    void Claimbox();
    void ClaimBoxBoss();
    Routine ShowQuaBoss();
    Routine Delay();

    void start() override;
    void update() override;

private:
    bool claimed_ = false;
};

} // namespace game
