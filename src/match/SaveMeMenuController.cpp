#include "match/SaveMeMenuController.h"

#include <cmath>

#include "opponents/CoinController.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "progression/GamePref.h"

namespace game {

bool SaveMeMenuController::buyCompleted = false;
Ref<SaveMeMenuController> SaveMeMenuController::SaveMe;
namespace {
[[maybe_unused]] const bool buyReset = resetWithEngine(SaveMeMenuController::buyCompleted);
[[maybe_unused]] const bool saveMeReset = resetWithEngine(SaveMeMenuController::SaveMe);
} // namespace

void SaveMeMenuController::awake() { SaveMe = this; }

void SaveMeMenuController::onDestroy() {
    if (SaveMe.get() == this) SaveMe = nullptr;
}

void SaveMeMenuController::startUI() {
    open_ = true;
    left_ = countdown;
    if (Text* t = PriceHoisinh.get()) t->setText(std::to_string(coinCost));
}

void SaveMeMenuController::update() {
    if (!open_) return;
    // The offer counts in real time: it must run out even if something paused the game.
    left_ -= Time::unscaledDeltaTime();
    if (Image* ring = KhungCountdown.get()) ring->fillAmount = std::max(0.f, left_ / countdown);
    if (Text* t = TextCountdown.get()) t->setText(std::to_string(int(std::ceil(std::max(0.f, left_)))));
    if (left_ <= 0) closeMenu();
}

void SaveMeMenuController::buyByCoin() {
    if (!open_ || GamePref::getCoin() < coinCost) return;
    GamePref::addCoin(-coinCost);
    CoinController::refreshAll(0, 0.6f);
    buyComplete();
}

void SaveMeMenuController::buyComplete() {
    open_ = false;
    buyCompleted = true;
    gameObject()->setActive(false);
    onBuyComplete.raise();
}

void SaveMeMenuController::closeMenu() {
    if (!open_) return;
    open_ = false;
    gameObject()->setActive(false);
    onClose.raise();
}

} // namespace game
