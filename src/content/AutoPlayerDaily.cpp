#include "content/AutoPlayerDaily.h"

#include <string_view>

#include "menus/LuckySpin.h"
#include "menus/MainMenuController.h"
#include "menus/OnlineGiftBox.h"
#include "menus/PanelDailyBonus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "progression/SpinWheel.h"
#include "services/LoadingOverlay.h"
#include "util/MatchPhase.h"

namespace game::content {

namespace {

// The named button when it is on screen and takes presses.
Button* live(std::string_view name) {
    for (Button* b : GameObject::findObjectsOfType<Button>())
        if (b->gameObject()->name() == name && b->isActiveAndEnabled() && b->interactable) return b;
    return nullptr;
}

bool press(std::string_view name) {
    Button* b = live(name);
    if (b) b->click();
    return b != nullptr;
}

// The menu at rest: no match, no fade, the start button waiting for a press.
bool menuIdle() {
    MainMenuController* m = MainMenuController::instance();
    LoadingOverlay* overlay = LoadingOverlay::instance();
    if (!m || !overlay || !overlay->dismissed || MatchPhase::current().playing) return false;
    if (GameObject* mask = overlay->transitionMask ? overlay->transitionMask->gameObject() : nullptr;
        mask && mask->activeSelf())
        return false;
    return live("BtnStartGame") != nullptr;
}

} // namespace

bool AutoPlayerDaily::act(Engine&) {
    // The daily bonus: open the cards, collect, confirm; the skip popup if it ever shows.
    if (PanelDailyBonus* bonus = PanelDailyBonus::instance(); bonus && bonus->showing()) {
        if (press("BtnDailyOK")) {
            Log::info("Demo bot: daily bonus collected (frame {})", Time::frameCount());
            ++bonusesCollected;
            return true;
        }
        return press("BtnClaimDaily") || press("BtnTreasureReward");
    }
    if (press("BtnSkipOk")) return true;
    // The spin: the reward first, then the free ticket, then back to the menu.
    if (LuckySpin* spin = LuckySpin::instance(); spin && spin->gameObject()->activeInHierarchy()) {
        if (spin->spinning) return false;
        if (press("BtnSpinOK")) return true;
        if (SpinWheel::tickets() > 0 && press("BtnFreeSpin")) {
            Log::info("Demo bot: spins with the free ticket (frame {})", Time::frameCount());
            ++spins;
            return true;
        }
        return press("BtnSpinBack");
    }
    // The gift panel: reveal all three, take them without the video, then OK.
    if (GameObject* gift = GameObject::findByName("PanelOnlineGift"); gift && gift->activeInHierarchy())
        return press("BtnOk") || press("BtnClaim") || (live("BtnClaimx2") && press("BtnSkip"));
    OnlineGiftBox* box = OnlineGiftBox::instance();
    const bool giftDue = box && box->giftReady();
    if (menuIdle()) {
        if (SpinWheel::tickets() > 0 && press("BtnSpin")) return true;
        if (giftDue && openGifts && press("BtnOnlineGift")) {
            Log::info("Demo bot: opens the gift box (frame {})", Time::frameCount());
            ++giftsOpened;
            return true;
        }
        return false;
    }
    // A won level with a gift waiting: home to the menu instead of straight on.
    return openGifts && giftDue && live("BtnNext") && press("BtnHome");
}

} // namespace game::content
