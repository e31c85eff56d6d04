#include "menus/ShopPanel.h"

#include "menus/MainMenuController.h"
#include "menus/MusicToggle.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"
#include "progression/Counters.h"
#include "progression/ShopPrices.h"
#include "progression/Wallet.h"
#include "services/AdBridge.h"

namespace game {

namespace {
void click() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}
const Color kFlash = Color::hex(0xff5a5a);
const Color kGold = Color::hex(0xffe36a);
} // namespace

void ShopPanel::onEnable() {
    // The menu's shortcuts name the coin tab 1 and the archers 0; both land on coins here.
    MainMenuController* m = MainMenuController::instance();
    switchTab(m && m->shopTab == 2 ? Items : Coins);
    refreshCounts();
}

void ShopPanel::switchTab(int t) {
    tab_ = t == Items ? Items : Coins;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (GameObject* g = pages[i].get()) g->setActive(static_cast<int>(i) == tab_);
        if (Image* img = tabButtons[i].get()) img->color = img->color.withAlpha(static_cast<int>(i) == tab_ ? 1.f : 0.45f);
    }
}

void ShopPanel::TouchButton(int offer) {
    click();
    if (offer < 0 || offer > 3) return;
    const CoinOffer& o = ShopPrices::get().coinOffers[static_cast<size_t>(offer)];
    Wallet& w = Wallet::get();
    if (w.rubies() < o.rubies) {
        switchTab(Coins);
        return;
    }
    if (o.rubies == 0) {
        AdBridge* bridge = AdBridge::instance();
        if (!bridge) return;
        Ref<ShopPanel> self = this;
        const int coins = o.coins;
        bridge->ShowRewarded(videoPlacement, [self, coins] {
            Counters::raise(Counter::DailyVideosWatched);
            Counters::raise(Counter::AchievementVideosWatched);
            if (ShopPanel* s = self.get()) s->paid(coins);
            else Wallet::get().addCoins(coins);
        });
        return;
    }
    w.addRubies(-o.rubies);
    paid(o.coins);
}

void ShopPanel::paid(int coins) {
    if (MainMenuController* m = MainMenuController::instance()) m->payCoins(coins);
    else Wallet::get().addCoins(coins);
}

void ShopPanel::buyItem(ItemKind kind) {
    click();
    if (!game::buyItem(kind)) {
        flashLeft_ = 0.5f;
        if (Text* t = coinAmount.get()) t->color = kFlash;
        return;
    }
    refreshCounts();
}

void ShopPanel::refreshCounts() {
    for (ItemKind k : Inventory::kinds)
        if (Text* t = itemCounts[static_cast<size_t>(k)].get()) t->setText("x" + std::to_string(Inventory::get().count(k)));
}

void ShopPanel::update() {
    if (flashLeft_ > 0) {
        flashLeft_ -= Time::unscaledDeltaTime();
        if (flashLeft_ <= 0)
            if (Text* t = coinAmount.get()) t->color = kGold;
    }
}

void ShopPanel::close() {
    click();
    Ref<ShopPanel> self = this;
    auto back = [self] {
        ShopPanel* s = self.get();
        if (!s) return;
        s->gameObject()->setActive(false);
        if (MainMenuController* m = MainMenuController::instance()) m->BtnBackPanel();
    };
    if (AdBridge* bridge = AdBridge::instance()) bridge->ShowInterstitial(closePlacement, back);
    else back();
}

} // namespace game
