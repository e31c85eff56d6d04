// The daily bonus: a seven-day strip, a chest and three treasure cards, and the treasure-skip
// popup that shows what leaving early still pays.
#include <string>

#include "content/DailyPanels.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "menus/MainMenuController.h"
#include "menus/PanelDailyBonus.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;

namespace dailykit {

const char* const prizeSprites[7] = {"Coin", "Shield", "Heart", "Arrow", "Star", "Ruby", "Bow"};

Text* textLabel(GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                int fontSize, bool ink) {
    return screenLabel(parent, name, key, pos, size, fontSize, ink ? kInk : Color::white());
}

// Builds the shade first and the panel as its child, so switching `*root` on or off takes the
// dimming, the press catch and the panel together. The returned panel is where callers place their
// content.
GameObject* modal(GameObject* parent, const std::string& name, const std::string& titleKey, Vec2 size,
                  GameObject** root, Text** title) {
    GameObject* shade = rect(name, parent, {}, {});
    shade->rectTransform()->stretchToParent();
    overlaps(shade);
    image(shade, nullptr, Color::hex(0x10161e).withAlpha(0.55f), true);
    *root = shade;
    Text* t = nullptr;
    GameObject* p = menuPanel(shade, "Panel", {}, size, titleKey.empty() ? "" : ScreenTexts::of(titleKey), &t);
    // Just a keyed title gets the component holding its key. With an empty key the title starts
    // blank and has no key to follow, so the caller has to ask for it through `title` and fill it.
    if (!titleKey.empty()) t->gameObject()->addComponent<ScreenTextLabel>()->key = titleKey;
    if (title) *title = t;
    return p;
}

} // namespace dailykit

using namespace dailykit;

namespace {

template <typename F> void onClick(Button* b, F&& fn) { b->onClick.add(std::forward<F>(fn)); }

// Wraps an action so that the panel is looked up at each press instead of being captured. A press
// when no instance exists does nothing.
template <typename F> auto bonusAction(F&& fn) {
    return [fn = std::forward<F>(fn)] {
        if (PanelDailyBonus* p = PanelDailyBonus::instance()) fn(*p);
    };
}

// Seven prize pictures laid over each other; the card shows one.
template <size_t N> void prizeIcons(GameObject* card, std::array<Ref<GameObject>, N>& out, Vec2 pos, float size) {
    // Icon i uses prizeSprites[i], so a prize index picks the same picture in the cards and in the
    // table, and N must not exceed 7. Icon 0 starts visible, and whoever sets the prize has to
    // switch the others.
    for (size_t i = 0; i < N; ++i) {
        GameObject* icon = picture(std::string("Icon") + std::to_string(i), card, prizeSprites[i], pos, {size, size});
        overlaps(icon);
        icon->setActive(i == 0);
        out[i] = icon;
    }
}

Button* textButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                   const std::string& key) {
    Button* b = button(parent, name, sprite, pos, size);
    // The label is inset from the button, so a 260 by 76 button gets 236 by 64 for its text. It
    // sits 3 units above the centre.
    textLabel(b->gameObject(), "Label", key, {0, 3}, {size.x - 24, size.y - 12}, 28);
    return b;
}

void buildSkipPopup(GameObject* menu, MainMenuController* mc, PanelDailyBonus* bonus) {
    const Vec2 size{780, 440};
    GameObject* root = nullptr;
    GameObject* p = modal(menu, "PopupSkip", "DailyBonusSkipTitle", size, &root);
    textLabel(p, "Note", "DailyBonusSkipNote", {0, 140}, {680, 44}, 26, true);
    for (size_t n = 0; n < 3; ++n) {
        // The card centres fall at -240, 0 and 240. With cards 200 wide, that leaves gaps of 40.
        GameObject* card = picture("Treasure" + std::to_string(n), p, "Panel_Inner",
                                   {-240.f + 240.f * static_cast<float>(n), -5}, {200, 190});
        auto* skip = card->addComponent<TreasureSkip>();
        prizeIcons(card, skip->Icon, {0, 22}, 100);
        skip->LabelSL = label(card, "Amount", "", {0, -62}, {184, 40}, 26, kInk);
        skip->LabelSL->shrinkToFit = true;
        bonus->Treasureskip[n] = skip;
    }
    // Collecting and the back key share this one closure, so both ways out close the bonus panel
    // first and the popup second. Each instance is checked by itself, so a missing one doesn't
    // stop the other from closing.
    auto close = [] {
        if (PanelDailyBonus* b = PanelDailyBonus::instance()) b->ClosePanel();
        if (MainMenuController* m = MainMenuController::instance()) m->CloseSkipPopup();
    };
    onClick(textButton(p, "BtnSkipOk", "Button_Green", {0, -162}, {260, 76}, "CommonCollect"), close);
    root->addComponent<BackHandler>()->onBack.add(close);
    root->setActive(false);
    mc->PopupSkip = root;
    bonus->SkipPopup = root;
}

} // namespace

// Does nothing while no daily bonus panel exists.
void openDailyStrip() {
    if (PanelDailyBonus* p = PanelDailyBonus::instance()) p->ShowStrip();
}

void buildDailyBonusPanel(GameObject* menu, MainMenuController* mc) {
    // The host stays awake to run the day check while its window is hidden.
    GameObject* host = rect("DailyBonus", menu, {}, {});
    host->rectTransform()->stretchToParent();
    overlaps(host);
    host->setActive(false); // wakes once its pieces are wired

    const Vec2 size{960, 590};
    GameObject* root = nullptr;
    GameObject* p = modal(host, "PanelDailyBonus", "DailyBonusTitle", size, &root);
    // The controller goes on the host and not on the window, because the window is what gets
    // hidden. The same window object is given to the menu controller below, so both work on one
    // object.
    auto* bonus = host->addComponent<PanelDailyBonus>();
    bonus->Window = root;
    mc->PanelDailyBonus = root;

    Button* close = iconButton(p, "Close", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(close->gameObject());
    onClick(close, bonusAction([](PanelDailyBonus& b) { b.BtnBackDailyBonus(); }));
    // The back key runs the same action as the round close button. The handler is on the window
    // itself, not on the host that stays awake behind it.
    root->addComponent<BackHandler>()->onBack.add(bonusAction([](PanelDailyBonus& b) { b.BtnBackDailyBonus(); }));

    GameObject* strip = rect("Strip", p, {0, 168}, {880, 100});
    // The days step by 124 from -372 to 372. At 114 wide they leave gaps of 10 and span 858 of the
    // strip's 880 units. Index 0 is labelled day 1, and index 6, the seventh day, shows a gift
    // instead of a coin.
    for (size_t i = 0; i < 7; ++i) {
        GameObject* day = picture("Day" + std::to_string(i + 1), strip, "Panel_Dark",
                                  {-372.f + 124.f * static_cast<float>(i), 0}, {114, 92});
        picture("Prize", day, i == 6 ? "Gift" : "Coin", {0, 14}, {42, 42});
        Text* t = label(day, "Label", ScreenTexts::get().format("DailyBonusDay", {std::to_string(i + 1)}), {0, -26},
                        {104, 30}, 22, kInk);
        t->shrinkToFit = true;
        bonus->LabelDay[i] = t;
        // Ticks start hidden and lie over the prize picture, which is why the overlap is declared.
        GameObject* tick = picture("Ticked", day, "Checkmark", {30, 20}, {40, 40});
        overlaps(tick);
        tick->setActive(false);
        bonus->IconTicked[i] = tick;
    }

    GameObject* chestSpot = rect("Chest", p, {-350, -10}, {150, 230});
    // The closed and open chests occupy the same spot, so the controller can swap them by
    // switching one on and the other off.
    bonus->Hom = overlaps(picture("Closed", chestSpot, "Chest", {0, 40}, {130, 110}));
    bonus->HomOpen = overlaps(picture("Open", chestSpot, "Chest_Open", {0, 40}, {130, 110}));
    // The pop sits on the closed chest alone. It starts a fifth too large and, with OutBack
    // easing, dips slightly below full size before settling at 1.
    auto* chestPop = bonus->Hom->addComponent<TweenScale>();
    chestPop->from = {1.2f, 1.2f, 1};
    chestPop->to = {1, 1, 1};
    chestPop->duration = 0.4f;
    chestPop->easing = EaseType::OutBack;
    bonus->TreasureCount = label(chestSpot, "Count", "3", {0, -42}, {120, 40}, 34, kInk);
    textLabel(chestSpot, "Hidden", "DailyBonusLeft", {0, -80}, {146, 30}, 20, true);

    for (size_t n = 0; n < 3; ++n) {
        // The centres fall at -120, 90 and 300, so cards 190 wide leave gaps of 20. The first
        // card's left edge is at -215, clear of the chest, whose area ends at -275.
        const float x = -120.f + 210.f * static_cast<float>(n);
        GameObject* card = picture("Treasure" + std::to_string(n), p, "Panel_Inner", {x, -10}, {190, 200});
        auto* t = card->addComponent<TreasureDailyBonus>();
        prizeIcons(card, t->Icons, {0, 24}, 104);
        t->Label = label(card, "Amount", "", {0, -66}, {174, 40}, 26, kInk);
        t->Label->shrinkToFit = true;
        // The slide's ends are full positions in the panel, not offsets, so both repeat the card's
        // x. The end must match the position the card was created with, or it would come to rest
        // somewhere else. The card rises 140 units while it grows from nothing over the same 0.35
        // s.
        auto* slide = card->addComponent<TweenPosition>();
        slide->from = {x, -150};
        slide->to = {x, -10};
        slide->duration = 0.35f;
        slide->easing = EaseType::OutBack;
        auto* grow = card->addComponent<TweenScale>();
        grow->from = {0, 0, 1};
        grow->to = {1, 1, 1};
        grow->duration = 0.35f;
        card->setActive(false);
        bonus->Treasuredailybonus[n] = t;
    }
    // The note spans x from -210 to 410, across the treasure cards' area, so it is meant to show
    // in their place.
    Text* note = textLabel(p, "ComeBack", "DailyBonusComeBack", {100, -10}, {620, 60}, 30, true);
    overlaps(note->gameObject());
    bonus->Note = note->gameObject();

    // This button, the collect pair and the OK button share the slot at y -222, so each is marked
    // as overlapping and the controller has to show one at a time. This button and the plain
    // collect button both call ClaimDaily, so the step a press performs is not decided here.
    Button* reveal = textButton(p, "BtnTreasureReward", "Button_Green", {0, -222}, {260, 78}, "DailyBonusOpen");
    overlaps(reveal->gameObject());
    onClick(reveal, bonusAction([](PanelDailyBonus& b) { b.ClaimDaily(); }));
    bonus->BtnReveal = reveal->gameObject();
    // At 150 either side of the centre, the two buttons span -280 to 280 within the group's 580,
    // with 40 between them. Grouping them lets one switch show or hide both.
    GameObject* collect = overlaps(rect("GroupCollect", p, {0, -222}, {580, 80}));
    onClick(textButton(collect, "BtnClaimDaily", "Button_Green", {-150, 0}, {260, 78}, "CommonCollect"),
            bonusAction([](PanelDailyBonus& b) { b.ClaimDaily(); }));
    onClick(textButton(collect, "BtnClaimDailyX2", "Button_Orange", {150, 0}, {260, 78}, "CommonDoubleVideo"),
            bonusAction([](PanelDailyBonus& b) { b.ClaimDailyX2(); }));
    bonus->GroupCollect = collect;
    Button* ok = textButton(p, "BtnDailyOK", "Button_Green", {0, -222}, {260, 78}, "CommonOk");
    overlaps(ok->gameObject());
    onClick(ok, bonusAction([](PanelDailyBonus& b) { b.BtnOK(); }));
    bonus->ButtonOK = ok->gameObject();

    // The popup hangs from the menu and not from the bonus window, so it can show while that
    // window is hidden.
    buildSkipPopup(menu, mc, bonus);
    // This has to stay last. Waking the host earlier would start the controller before its window,
    // cards, buttons and skip popup were assigned.
    host->setActive(true);
}

} // namespace game::content
