#include "match/PopupNhanqua.h"

#include "match/GameControl.h"
#include "match/MatchAds.h"
#include "match/PlayingSceneController.h"
#include "menus/MenuControl.h"
#include "opponents/AutomaticSpawnController.h"
#include "opponents/CoinController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "progression/GamePref.h"

namespace game {

void PopupNhanqua::ShowQuaBoxboss(int id, int amount) {
    paid_ = false;
    for (auto& g : GroupBtnOK)
        if (GameObject* b = g.get()) b->setActive(false);
    for (auto& g : IconQua)
        if (GameObject* i = g.get()) i->setActive(false);
    startRoutine(reveal(id, amount));
}

Routine PopupNhanqua::reveal(int id, int amount) {
    co_await WaitForSeconds(1.3f);
    if (id >= 0 && size_t(id) < IconQua.size())
        if (GameObject* icon = IconQua[size_t(id)].get()) icon->setActive(true);
    if (Text* t = Amount.get()) t->setText("+ " + std::to_string(amount) + " Coins");
    co_await WaitForSeconds(0.5f);
    for (auto& g : GroupBtnOK)
        if (GameObject* b = g.get()) b->setActive(true);
}

void PopupNhanqua::X2BoxBoss() {
    Ref<PopupNhanqua> self = this;
    MatchAds::showRewarded("x2coinboss_reward", [self] {
        if (!self) return;
        if (PlayingSceneController* psc = PlayingSceneController::instance.get()) psc->CoinBonus *= 2;
        self->OkBoxBoss();
    });
}

void PopupNhanqua::OkBoxBoss() {
    PlayingSceneController* psc = PlayingSceneController::instance.get();
    Price = psc ? psc->CoinBonus : 0;
    for (auto& g : GroupBtnOK)
        if (GameObject* b = g.get()) b->setActive(false);
    if (GameObject* n = ThongbaoTienboxboss.get()) {
        n->setActive(true);
        if (Text* t = Tienboxboss.get()) t->setText(std::to_string(Price) + " Coins");
        // The notice runs on this popup, which must stay active to own the routine.
        startRoutine(notice());
    } else {
        HideThongbaotienboxboss();
    }
}

Routine PopupNhanqua::notice() {
    co_await WaitForSeconds(2);
    HideThongbaotienboxboss();
}

void PopupNhanqua::HideThongbaotienboxboss() {
    if (paid_) return;
    paid_ = true;
    if (GameObject* n = ThongbaoTienboxboss.get()) n->setActive(false);
    gameObject()->setActive(false);
    CoroCoin(Price);
}

void PopupNhanqua::CoroCoin(int num) {
    GamePref::addCoin(num);
    if (GameControl* gc = GameControl::gamecontrol.get()) gc->CreatParticleCoin({0, 0, 0});
    CoinController::refreshAll(0, 0.6f);
    int level = int(MenuControl::LevelBlacklist());
    if (AutomaticSpawnController* spawner = AutomaticSpawnController::AutoSpawn.get()) {
        if (level % 4 != 0)
            spawner->ShowVictory(1);
        else
            spawner->ShowBlacklistPanel();
    }
    MatchAds::logLevelComplete(level);
    MenuControl::setLevelBlacklist(float(level + 1));
}

} // namespace game
