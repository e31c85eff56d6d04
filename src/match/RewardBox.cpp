/*
 * Handles two kinds of pickup in one component. A plain box is claimed by a tap, which credits the
 * wallet at once and leaves the coin effect to a delayed routine, or opens the gift panel when the
 * draw gives no coins. A chest only hands over to the match controller, whichever of the tap and
 * the timer comes first.
 */
#include "match/RewardBox.h"

#include <algorithm>

#include "combat/MatchState.h"
#include "match/MatchController.h"
#include "match/MatchHud.h"
#include "opponents/CoinCounterLabel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"

namespace game {

void RewardBox::start() {
    if (bossChest || vipChest) startRoutine(openChestLater());
}

void RewardBox::update() {
    // A plain box has no business on the field once the match is decided.
    if (!bossChest && !vipChest && (MatchState::current().won || MatchState::current().lost)) destroy(gameObject());
}

Routine RewardBox::openChestLater() {
    co_await WaitForSeconds(timeDelay);
    if (!isOpen) openBossChest();
}

void RewardBox::openBossChest() {
    if (isOpen) return;
    // Set before anything else, so the tap and the timer cannot both open the chest.
    isOpen = true;
    destroy(gameObject());
    if (MatchController* psc = MatchController::instance()) psc->showBossChest();
}

void RewardBox::claim() {
    if (bossChest || vipChest) {
        openBossChest();
        return;
    }
    if (claimed_) return;
    // Returning before claimed_ is set keeps the box claimable once the continue offer is settled.
    if (MatchController* psc = MatchController::instance())
        if (psc->continuePending) return;
    MatchHud* gc = MatchHud::instance();
    int a = Random::global().range(1, 101);
    // A stored level below 1 counts as 1 for the payout.
    int level = std::max(1, int(PlayerLevel::get()));
    int coins = MatchHud::boxCoins(a, level);
    if (coins > 0) {
        paidCoins = coins;
        Wallet::get().addCoins(coins);
        if (gc) gc->showPlusAmount(transform()->position(), coins);
        startRoutine(payCoinsLater());
    } else if (gc) {
        gc->openGiftPanel();
    }
    claimed_ = true;
    if (gc) {
        auto it = std::find_if(gc->droppedBoxes.begin(), gc->droppedBoxes.end(),
                               [this](const Ref<GameObject>& b) { return b.get() == gameObject(); });
        if (it != gc->droppedBoxes.end()) {
            gc->droppedBoxes.erase(it);
            if (GameObject* graphic = gameObject()->child(0)) destroy(graphic);
        }
    }
    // A paying box must outlive this call, because payCoinsLater still needs its position and
    // destroys it about 1.3 seconds later.
    if (coins == 0) destroy(gameObject());
}

Routine RewardBox::payCoinsLater() {
    co_await WaitForSeconds(1);
    if (MatchHud* gc = MatchHud::instance()) gc->flyCoins(transform()->localPosition());
    co_await WaitForSeconds(0.3f);
    CoinCounterLabel::refreshAll(0, 0.6f);
    destroy(gameObject());
}

} // namespace game
