// The online gift: the box with its countdown beside the menu's round buttons, and the panel
// that reveals a milestone's three rewards.
#include <string>

#include "content/DailyPanels.h"
#include "content/SceneKit.h"
#include "menus/MainMenuController.h"
#include "menus/OnlineGiftBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;
using namespace dailykit;

namespace {

// The click holds a Ref, not a raw pointer, and resolves it each time it runs, so a click that
// finds no panel does nothing. The handler itself can assume a live panel and take it by
// reference.
template <typename F> auto panelAction(Ref<OnlineGiftPanel> panel, F&& fn) {
    return [panel, fn = std::forward<F>(fn)] {
        if (OnlineGiftPanel* p = panel.get()) fn(*p);
    };
}

// The label is 24 narrower and 12 shorter than the button, which keeps the text off the border: a
// 240 by 74 button gets a 216 by 62 label.
Button* textButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                   const std::string& key) {
    Button* b = button(parent, name, sprite, pos, size);
    textLabel(b->gameObject(), "Label", key, {0, 3}, {size.x - 24, size.y - 12}, 28);
    return b;
}

// Reward pictures by gift type: 1 coins, 2 health, 3 super arrow, 4 shield, 5 rainbow, 6 ruby.
constexpr int kSpriteOfType[7] = {0, 0, 2, 3, 1, 4, 5};

} // namespace

// Both arguments must be valid, as they are used unchecked. The box is built on a sleeping host,
// then the panel, then the two are linked, and the host wakes last.
void buildGiftPanel(GameObject* menu, MainMenuController* mc) {
    // The clock runs on the menu's canvas, which stays awake under a match, so the count goes
    // on while the player plays; the box itself sits among the menu's buttons.
    GameObject* host = rect("GiftOnline", menu->parent() ? menu->parent() : menu, {}, {0, 0});
    overlaps(host);
    host->setActive(false); // wakes once its pieces are wired
    auto* box = host->addComponent<OnlineGiftBox>();

    // Below the lantern button of the bar's right column.
    GameObject* group = rect("GroupOnlineGift", menu, {470, 40}, {116, 136});
    mc->GroupOnlineGift = group;
    Button* tap = button(group, "BtnOnlineGift", "ButtonRound_Yellow", {0, 20}, {84, 84});
    box->tapArea = tap;
    // The three looks share one spot on the button. Idle and Ready use the same picture, so the
    // wobble added below is what tells them apart.
    box->LookIdle = overlaps(picture("Idle", tap->gameObject(), "Gift", {0, 2}, {56, 56}));
    box->LookReady = overlaps(picture("Ready", tap->gameObject(), "Gift", {0, 2}, {56, 56}));
    auto* wobble = box->LookReady->addComponent<TweenScale>();
    wobble->from = {1, 1, 1};
    wobble->to = {1.12f, 1.12f, 1};
    wobble->duration = 0.4f;
    wobble->style = TweenStyle::PingPong;
    wobble->playOnStart = true;
    box->LookOpen = overlaps(picture("Open", tap->gameObject(), "Icon_Check", {0, 2}, {50, 50}));
    GameObject* timePlate = picture("Time", group, "Panel_Dark", {0, -46}, {116, 40});
    box->lbTimeLeft = label(timePlate, "Label", "", {}, {108, 36}, 22);
    box->lbTimeLeft->shrinkToFit = true;

    // Also the source of the modal's size; the card and button positions below are plain numbers
    // chosen for it and don't follow a change.
    const Vec2 size{800, 500};
    GameObject* root = nullptr;
    // Two objects come back: p takes the visible contents, root carries the component and is what
    // gets switched on and off.
    GameObject* p = modal(menu, "PanelOnlineGift", "GiftTitle", size, &root);
    auto* panel = root->addComponent<OnlineGiftPanel>();
    // Box and panel point at each other, so both links have to be in place before the host wakes.
    panel->GiftOnline = box;
    box->panelonlinegift = panel;
    mc->PanelOnlineGift = root;
    Ref<OnlineGiftPanel> ref = panel;

    GameObject* chest = picture("Hom", p, "Chest_Open", {0, 136}, {150, 120});
    auto* chestPop = chest->addComponent<TweenScale>();
    chestPop->from = {1.2f, 1.2f, 1};
    chestPop->to = {1, 1, 1};
    chestPop->duration = 0.4f;
    chestPop->easing = EaseType::OutBack;
    panel->Hom = chest;
    for (size_t n = 0; n < 3; ++n) {
        // Gives x = -240, 0 and 240; with cards 200 wide that leaves gaps of 40.
        const float x = -240.f + 240.f * static_cast<float>(n);
        GameObject* card = picture("Reward" + std::to_string(n), p, "Panel_Inner", {x, -30}, {200, 180});
        auto* r = card->addComponent<OnlineGiftReward>();
        for (int type = 1; type <= 6; ++type) {
            // All six icons are stacked on each card with type 1 showing at first. Icons is
            // indexed by the type itself, so slot 0 is not filled here, while the picture goes
            // through the table: type 4 takes prizeSprites[1].
            GameObject* icon = overlaps(picture("Icon" + std::to_string(type), card, prizeSprites[kSpriteOfType[type]],
                                                {0, 20}, {96, 96}));
            icon->setActive(type == 1);
            r->Icons[static_cast<size_t>(type)] = icon;
        }
        r->LabelSL = label(card, "Amount", "", {0, -60}, {184, 40}, 26, kInk);
        r->LabelSL->shrinkToFit = true;
        auto* slide = card->addComponent<TweenPosition>();
        slide->from = {x, -200};
        // The slide must end where the card was placed, {x, -30}; move one and the other has to
        // follow.
        slide->to = {x, -30};
        slide->duration = 0.35f;
        slide->easing = EaseType::OutBack;
        auto* grow = card->addComponent<TweenScale>();
        grow->from = {0, 0, 1};
        grow->to = {1, 1, 1};
        grow->duration = 0.35f;
        // Each card starts hidden, with both tweens already attached, so the panel can reveal them
        // one by one.
        card->setActive(false);
        panel->Rewards[n] = r;
    }
    Button* skip = textButton(p, "BtnSkip", "Button_Grey", {-190, -186}, {240, 74}, "GiftSkip");
    skip->onClick.add(panelAction(ref, [](OnlineGiftPanel& g) { g.BtnBackOnlineGift(); }));
    panel->BtnSkip = skip->gameObject();
    Button* claim = textButton(p, "BtnClaim", "Button_Green", {150, -186}, {260, 74}, "GiftNext");
    claim->onClick.add(panelAction(ref, [](OnlineGiftPanel& g) { g.Claim(); }));
    panel->BtnClaim = overlaps(claim->gameObject());
    // Same place and size as BtnClaim, so showing both at once would lay one over the other.
    Button* x2 = textButton(p, "BtnClaimx2", "Button_Orange", {150, -186}, {260, 74}, "CommonDoubleVideo");
    x2->onClick.add(panelAction(ref, [](OnlineGiftPanel& g) { g.Claimx2(); }));
    panel->BtnClaimx2 = overlaps(x2->gameObject());
    // Centred and 240 wide, so it reaches across the inner ends of both the skip and claim buttons
    // and needs them hidden.
    Button* ok = textButton(p, "BtnOk", "Button_Green", {0, -186}, {240, 74}, "CommonOk");
    ok->onClick.add(panelAction(ref, [](OnlineGiftPanel& g) { g.Ok(); }));
    panel->BtnOk = overlaps(ok->gameObject());
    // The panel is closed before the box wakes, so the box starts with its links set and nothing
    // open.
    root->setActive(false);
    host->setActive(true);
}

} // namespace game::content
