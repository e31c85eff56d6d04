// The shop panel: two tabs, coins (for rubies or a video) and items (single items for coins),
// with the shop's own counting coin counter.
#include <string>

#include "content/HeroPanel.h"
#include "content/SceneKit.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "menus/MusicToggle.h"
#include "menus/ShopPanel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/ShopPrices.h"
#include "progression/Wallet.h"
#include "services/ScreenTexts.h"
#include "services/WalletLabels.h"

namespace game::content {

using namespace kit;

namespace {
template <typename F> void onClick(Button* b, F&& fn) { b->onClick.add(std::forward<F>(fn)); }
const Color kGold = Color::hex(0xffe36a);
} // namespace

// The shop has its own way in and returns early, so the start button is disabled here just for the
// other panels. The start button and the sound are both optional: a missing one is skipped.
void openMenuPanel(MainMenuController& m, const std::string& name) {
    if (name == "PanelShop") {
        m.openShop(1);
        if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
        return;
    }
    m.SetActivePanel(name);
    if (Button* b = m.BoxBtnStart.get()) b->interactable = false;
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}

// Builds the panel once and shares its parts out: the ShopPanel gets what it updates, the
// controller gets the panel itself, and the menu language gets the labels it words. Click handlers
// keep a Ref to the ShopPanel and test it before use.
void buildShopPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    const Vec2 size{900, 520};
    Text* title = nullptr;
    GameObject* p = menuPanel(menu, "PanelShop", {0, -70}, size, "SHOP", &title);
    texts->SHOP = title;
    mc->PanelShop = p;
    auto* shop = p->addComponent<ShopPanel>();
    Ref<ShopPanel> ref = shop;
    auto close = [ref] {
        if (ShopPanel* s = ref.get()) s->close();
    };
    onClick(shopkit::closeButton(p, size), close);
    p->addComponent<BackHandler>()->onBack.add(close);

    // The shop's coin counter, counting as the wallet changes.
    GameObject* pill = picture("CoinManager", p, "Panel_Dark", {-300, 150}, {200, 52});
    picture("IconCoin", pill, "Coin", {-70, 0}, {42, 42});
    Text* amount = label(pill, "Number", std::to_string(Wallet::get().coins()), {20, 0}, {130, 48}, 28, kGold);
    // The label starts at the wallet's present amount, so there is a right number on show before
    // the counter first runs. The shop is given the same label as coinAmount, so both work on one
    // text.
    auto* count = pill->addComponent<CoinLabel>();
    count->label = amount;
    count->countSeconds = 1;
    shop->coinAmount = amount;

    // Tabs.
    const char* tabKeys[] = {"ShopTabCoins", "ShopTabItems"};
    for (int i = 0; i < 2; ++i) {
        Button* b = shopkit::textButton(p, std::string("Tab") + std::to_string(i), i == 0 ? "Button_Yellow" : "Button_Blue",
                                        {60 + 200.f * i, 150}, {180, 56}, tabKeys[i], 24);
        shop->tabButtons[static_cast<size_t>(i)] = b->gameObject()->getComponent<Image>();
        // The index is captured by value because the loop variable is gone by the time of a tap.
        // The sound is played here and not left to the caller of switchTab, so it belongs to the
        // tap.
        onClick(b, [ref, i] {
            if (ShopPanel* s = ref.get()) {
                s->switchTab(i);
                if (MusicToggle* m = MusicToggle::instance()) m->PlaySoundButton();
            }
        });
    }
    // Relies on the tab button naming its caption object "Label". Handing that caption to the menu
    // language puts the coin tab's wording in its care.
    if (Text* coinTab = shop->tabButtons[0]->gameObject()->find("Label")->getComponent<Text>()) texts->COIN = coinTab;

    // Coin offers.
    GameObject* coins = picture("PageCoins", p, "Panel_Inner", {0, -70}, {840, 360});
    shop->pages[ShopPanel::Coins] = coins;
    const ShopPrices& prices = ShopPrices::get();
    // Reads entries 0 to 3, so the price table must hold at least four coin offers. The cards are
    // centred at -306, -102, 102 and 306; at 188 wide they stand 16 apart.
    for (int i = 0; i < 4; ++i) {
        const CoinOffer& o = prices.coinOffers[static_cast<size_t>(i)];
        Button* b = button(coins, o.name, i == 0 ? "Button_Red" : "Button_Blue", {-306 + 204.f * i, -20}, {188, 270});
        GameObject* g = b->gameObject();
        GameObject* preview = rect("Preview", g, {0, 30}, {170, 170});
        picture("Coin", preview, "Coin", {0, 30}, {96, 96});
        label(preview, "NumberOfCoin", std::to_string(o.coins), {0, -52}, {160, 44}, 32, kGold);
        GameObject* cost = rect("Cost", g, {0, -95}, {170, 50});
        // A price of zero rubies marks the offer paid for by watching a video. The language table
        // has a single WATCH field, so with two such offers just the later caption would be
        // registered.
        if (o.rubies == 0) {
            picture("Video", cost, "Icon_Play", {-64, 0}, {34, 34});
            Text* watch = label(cost, "Label", "WATCH", {20, 0}, {110, 44}, 26);
            watch->shrinkToFit = true;
            texts->WATCH = watch;
        } else {
            picture("Ruby", cost, "Ruby", {-40, 0}, {36, 36});
            label(cost, "Label", std::to_string(o.rubies), {20, 0}, {90, 44}, 30);
        }
        // The offer is passed on as its position in the table, so the cards must keep the table's
        // order.
        onClick(b, [ref, i] {
            if (ShopPanel* s = ref.get()) s->TouchButton(i);
        });
    }
    Text* rubyNote = label(coins, "RubyNote", "RUBY", {102, 148}, {560, 34}, 24, kInk);
    texts->RUBY = rubyNote;

    // Items.
    GameObject* items = picture("PageItems", p, "Panel_Inner", {0, -70}, {840, 360});
    shop->pages[ShopPanel::Items] = items;
    struct ItemRow {
        ItemKind kind;
        const char* icon;
        const char* nameKey;
    };
    // This order sets the left-to-right places alone. Counts are stored by item kind and purchases
    // carry the kind, so rows can be moved without touching either.
    const ItemRow rows[] = {{ItemKind::Shield, "Shield", "ShopItemShield"},
                              {ItemKind::Health, "Heart", "ShopItemHealth"},
                              {ItemKind::SuperArrow, "Arrow", "ShopItemSuperArrow"},
                              {ItemKind::Rainbow, "Star", "ShopItemRainbow"}};
    for (int i = 0; i < 4; ++i) {
        const ItemRow& s = rows[i];
        GameObject* cell = picture(std::string("Item") + ShopPrices::itemName(s.kind), items, "Panel", {-306 + 204.f * i, 0},
                                   {188, 320});
        picture("Icon", cell, s.icon, {0, 80}, {80, 80});
        Text* name = label(cell, "Name", ScreenTexts::of(s.nameKey), {0, 14}, {170, 40}, 24, kInk);
        name->shrinkToFit = true;
        // The name is filled in above for the first showing; this component carries the key, so
        // the text can be looked up again in another language.
        name->gameObject()->addComponent<ScreenTextLabel>(s.nameKey);
        shop->itemCounts[static_cast<size_t>(s.kind)] = label(cell, "Owned", "x0", {0, -30}, {170, 34}, 24, kInk, false);
        Button* buy = button(cell, "Buy", "Button_Green", {0, -100}, {160, 64});
        picture("Coin", buy->gameObject(), "Coin", {-44, 2}, {30, 30});
        label(buy->gameObject(), "Price", std::to_string(ShopPrices::itemPrice(s.kind)), {14, 3}, {90, 44}, 28);
        // A copy, because s refers to a local array that no longer exists when the button is
        // tapped.
        const ItemKind kind = s.kind;
        onClick(buy, [ref, kind] {
            if (ShopPanel* sp = ref.get()) sp->buyItem(kind);
        });
    }
    // The items page starts hidden, which leaves the coins page as the one on show when the panel
    // is first opened.
    items->setActive(false);
    p->setActive(false);
}

} // namespace game::content
