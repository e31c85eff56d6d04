#include "match/Boxingame.h"

#include <algorithm>

#include "combat/MatchState.h"
#include "match/GameControl.h"
#include "match/PlayingSceneController.h"
#include "opponents/CoinController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "progression/PlayerLevel.h"
#include "progression/Wallet.h"

namespace game {

void Boxingame::start() {
    if (boxBoss || boxVIP) startRoutine(ShowQuaBoss());
}

void Boxingame::update() {
    // A plain box has no business on the field once the match is decided.
    if (!boxBoss && !boxVIP && (MatchState::current().won || MatchState::current().lost)) destroy(gameObject());
}

Routine Boxingame::ShowQuaBoss() {
    co_await WaitForSeconds(timeDelay);
    if (!isOpen) ClaimBoxBoss();
}

void Boxingame::ClaimBoxBoss() {
    if (isOpen) return;
    isOpen = true;
    destroy(gameObject());
    if (PlayingSceneController* psc = PlayingSceneController::instance()) psc->ShowQuaBoss();
}

void Boxingame::Claimbox() {
    if (boxBoss || boxVIP) {
        ClaimBoxBoss();
        return;
    }
    if (claimed_) return;
    if (PlayingSceneController* psc = PlayingSceneController::instance())
        if (psc->startSaveMeMenu) return;
    GameControl* gc = GameControl::instance();
    int a = Random::global().range(1, 101);
    int level = std::max(1, int(PlayerLevel::get()));
    int coins = GameControl::boxCoins(a, level);
    if (coins > 0) {
        IndexCoin = coins;
        Wallet::get().addCoins(coins);
        if (gc) gc->CreateCoinBox(transform()->position(), coins);
        startRoutine(Delay());
    } else if (gc) {
        gc->BtnClaimBox();
    }
    claimed_ = true;
    if (gc) {
        auto it = std::find_if(gc->Listbox.begin(), gc->Listbox.end(),
                               [this](const Ref<GameObject>& b) { return b.get() == gameObject(); });
        if (it != gc->Listbox.end()) {
            gc->Listbox.erase(it);
            if (GameObject* graphic = gameObject()->child(0)) destroy(graphic);
        }
    }
    if (coins == 0) destroy(gameObject());
}

Routine Boxingame::Delay() {
    co_await WaitForSeconds(1);
    if (GameControl* gc = GameControl::instance()) gc->CreatParticleCoin(transform()->localPosition());
    co_await WaitForSeconds(0.3f);
    CoinController::refreshAll(0, 0.6f);
    destroy(gameObject());
}

} // namespace game
