#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "services/WalletLabels.h"

namespace game {

class Text;

// The coin plate: its number counts to the wallet whenever coins land, with a plus-amount flash.
class CoinCounterLabel : public Component {
    GAME_COMPONENT(CoinCounterLabel)
public:
    Ref<Text> countLabel, bonusLabel;
    int currentCoin = 0;
    int addedCoin = 0;

    void updateUI(float delay, float duration);
    void addCoin(int addValue, float updateUIDelay);
    void flashBonus(int index);
    // Into the shop from a menu: the coin tab, or the weapons tab. Ignored during a match.
    void showShopCoin();
    void showWeapons();
    // Every counter in the scene counts to the wallet.
    static void refreshAll(float delay, float duration);

    void start() override;

private:
    Ref<CoinLabel> count_;
    Vec3 bonusHome_{0, 0, 0};
    bool bonusHomeSet_ = false;
};

} // namespace game
