#pragma once
#include "platform/events/Event.h"
#include "progression/Wallet.h"
#include "util/CountUpLabel.h"

namespace game {

// The coin count on a label: shows the wallet's coins when it comes on and counts to each new
// total the wallet reports while it is on.
class CoinLabel : public CountUpLabel {
    GAME_COMPONENT(CoinLabel)
public:
    float countSeconds = 0.6f;
    void onEnable() override;
    void onDisable() override;

private:
    Event<const CoinsChanged&>::Token token_ = 0;
};

// The same for the rubies.
class RubyLabel : public CountUpLabel {
    GAME_COMPONENT(RubyLabel)
public:
    float countSeconds = 0.3f;
    void onEnable() override;
    void onDisable() override;

private:
    Event<const RubiesChanged&>::Token token_ = 0;
};

} // namespace game
