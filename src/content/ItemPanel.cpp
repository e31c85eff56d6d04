// The match's item panel: four slots along the bottom corner on the side away from the aiming
// hand, sliding out of the screen at its tab. Each slot shows the number owned or, when none is
// left, its coin price; a tap uses one (or buys and uses one).
#include "combat/MatchState.h"
#include "content/Pickups.h"

#include "content/SceneKit.h"
#include "match/ItemCountLabel.h"
#include "match/ItemPanelButton.h"
#include "match/ItemPanelController.h"
#include "match/ItemPanelFlip.h"
#include "match/MatchController.h"
#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "progression/ShopPrices.h"
#include "util/MatchPhase.h"

namespace game::content {

using kit::label;
using kit::picture;
using kit::rect;

namespace {

struct SlotSpec {
    const char* name;
    const char* icon;
    ItemKind kind; // its price is the shop's
    void (ItemPanelController::*tap)();
};

const SlotSpec kSlots[] = {
    {"shield", "Shield", ItemKind::Shield, &ItemPanelController::touchedShield},
    {"health", "Heart", ItemKind::Health, &ItemPanelController::touchedHealth},
    {"superArrow", "Arrow", ItemKind::SuperArrow, &ItemPanelController::touchSuperArrow},
    {"Rainbow", "Star", ItemKind::Rainbow, &ItemPanelController::touchRainbow},
};

// The panel belongs to the match: it stays out of the menu's way until one runs.
class ItemPanelShow : public Component {
    GAME_COMPONENT(ItemPanelShow)
public:
    Ref<GameObject> dock;
    void update() override {
        bool on = MatchState::current().scoring && MatchPhase::current().playing;
        if (GameObject* d = dock.get(); d && d->activeSelf() != on) d->setActive(on);
    }
};

} // namespace

void buildItemPanel(GameObject* hud, bool rightHand) {
    GameObject* holder = rect("ItemPanelHolder", hud, {}, {});
    holder->rectTransform()->stretchToParent();
    auto* intent = holder->addComponent<LayoutIntent>();
    intent->freeform = intent->overlaps = intent->overhangs = true; // it slides past the edge
    auto* flip = holder->addComponent<ItemPanelFlip>();

    // The dock's origin is the screen's bottom corner: the slide positions count from there.
    GameObject* dock = rect("Dock", holder, {}, {0, 0});
    dock->rectTransform()->setAnchors({1, 0}, {1, 0});
    dock->rectTransform()->setPivot({1, 0});
    dock->rectTransform()->setAnchoredPosition({0, 0});

    GameObject* slide = GameObject::createRect("ItemPanelSlide", dock);
    RectTransform* srt = slide->rectTransform();
    srt->setSizeDelta({344, 100});
    srt->setPivot({0, 0});
    srt->setLocalPosition({ItemPanelButton::shownX, 10, 0});
    kit::image(slide, "Panel_Dark", Color::white().withAlpha(0.85f));

    GameObject* panelGo = rect("ItemPanel", slide, {}, {344, 100});
    auto* panel = panelGo->addComponent<ItemPanelController>();
    Ref<ItemPanelController> pref = panel;
    for (int i = 0; i < 4; ++i) {
        const SlotSpec& s = kSlots[i];
        Button* b = kit::button(panelGo, s.name, "Panel", {-126 + 84 * float(i), 2}, {78, 88});
        GameObject* slot = b->gameObject();
        GameObject* icon = picture("icon", slot, s.icon, {0, 10}, {50, 50});
        GameObject* count = rect("Count", slot, {0, -27}, {72, 26});
        count->addComponent<ItemCountLabel>()->type = s.name;
        GameObject* priceRow = rect("PriceLayout", count, {}, {72, 26});
        GameObject* coin = picture("Coin", priceRow, "Coin", {-22, 0}, {22, 22});
        Text* price = label(priceRow, "Price", std::to_string(ShopPrices::itemPrice(s.kind)), {10, 0}, {44, 26}, 18, kit::kInk);
        panel->priceLabels[size_t(i)] = price;
        GameObject* number = picture("Number", count, "Panel_Dark", {}, {46, 24});
        Text* owned = label(number, "Value", "0", {}, {44, 24}, 18);
        // The tally of pickups of this kind caught in the arena.
        GameObject* badge = picture("number", slot, "Circle", {30, 36}, {28, 28}, Color::hex(0x3fae2a));
        GameObject* star = picture("icon", badge, "Sparkle", {-12, 12}, {14, 14});
        Text* tally = label(badge, "text", "0", {0, 1}, {28, 24}, 16);
        kit::overhangs(badge);
        badge->setActive(false);
        for (Transform* t : {icon->transform(), coin->transform(), price->transform(), owned->transform(),
                             tally->transform(), star->transform()})
            flip->items.push_back(t);
        auto tap = s.tap;
        b->onClick.add([pref, tap] {
            if (ItemPanelController* p = pref.get()) (p->*tap)();
        });
    }

    // The tab above the panel's far end; its one chevron points the way the panel will go, and
    // turns with the panel for a right hand (a double arrow read as fast-forward).
    Button* tab = kit::iconButton(dock, "BtnItemPanel", "Button_Blue", "Icon_Chevron", {-40, 150}, 52);
    auto* slider = tab->gameObject()->addComponent<ItemPanelButton>();
    slider->panel = panel;
    slider->slider = slide->transform();
    Ref<ItemPanelButton> sref = slider;
    tab->onClick.add([sref] {
        if (sref) sref->switchPanel();
    });
    flip->rightHand(rightHand);
    holder->addComponent<ItemPanelShow>()->dock = dock;
    dock->setActive(false);
}

} // namespace game::content
