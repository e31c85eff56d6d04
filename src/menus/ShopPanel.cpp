/*
 * Sells coins for rubies or a watched video, and items for coins. Enabling the panel picks a tab
 * and refreshes the item counts; a press then goes on to the wallet or the inventory. Bought coins
 * pass through paid(), which prefers the main menu's payCoins and falls back to the wallet.
 * Callbacks given to the ad bridge hold a Ref, because the panel may be gone when they run.
 */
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
#include "services/WalletLabels.h"

namespace game {

namespace {
void click() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}
} // namespace

void ShopPanel::onEnable() {
    // The menu's shortcuts name the coin tab 1 and the archers 0; both land on coins here.
    MainMenuController* m = MainMenuController::instance();
    switchTab(m && m->shopTab == 2 ? Items : Coins);
    refreshCounts();
}

void ShopPanel::switchTab(int t) {
    // Any number other than Items becomes Coins, so tab_ is 0 or 1 and matches one of the two
    // pages.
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
    // Too few rubies shows the coin tab and charges nothing. A video offer costs 0, so an empty
    // ruby balance still passes.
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
            // The video has been watched by now, so the coins are owed even when the shop no
            // longer exists.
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
    // The qualified name reaches the free function; a plain buyItem would find this method and
    // call itself.
    if (!game::buyItem(kind)) {
        shakeCoinCounters();
        return;
    }
    refreshCounts();
}

void ShopPanel::refreshCounts() {
    for (ItemKind k : Inventory::kinds)
        if (Text* t = itemCounts[static_cast<size_t>(k)].get()) t->setText("x" + std::to_string(Inventory::get().count(k)));
}

void ShopPanel::shakeCoinCounters() {
    for (const Tween& t : shakes_)
        if (t.isPlaying()) return; // one shake at a time, so each ends where it rests
    shakes_.clear();
    // Real time: the shop may sit over a paused match.
    for (CoinLabel* counter : GameObject::findObjectsOfType<CoinLabel>())
        shakes_.push_back(Tweens::shakePosition(counter->transform(), 0.5f, {8, 8, 0}, 30, 90, false)
                              .setIgnoreTimeScale()
                              .setTarget(counter->gameObject()));
}

void ShopPanel::onDisable() {
    // Completing a shake puts its counter back where it rests.
    for (Tween& t : shakes_) t.kill(true);
    shakes_.clear();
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
    // The panel hides only when back runs: handed to the interstitial if there is a bridge,
    // otherwise at once.
    if (AdBridge* bridge = AdBridge::instance()) bridge->ShowInterstitial(closePlacement, back);
    else back();
}

} // namespace game
