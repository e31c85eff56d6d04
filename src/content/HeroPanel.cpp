// The archer panel: a scrolling list of archer cards on the left, the looked-at archer's
// stats and its one action on the right, the backgrounds below them.
#include "content/HeroPanel.h"

#include "content/ArcherPreview.h"
#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "menus/ArcherPanel.h"
#include "menus/BGControl.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Graphic.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTween.h"
#include "progression/ArcherCard.h"
#include "progression/ArcherUpgrades.h"
#include "progression/FigureCatalogue.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;

namespace shopkit {

// The text is looked up once for the first showing, and the key is also handed to a
// ScreenTextLabel on the same object. The label is 16 narrower and 10 shorter than the button and
// shrinks longer texts to fit.
Button* textButton(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size,
                   const char* textKey, int fontSize) {
    Button* b = button(parent, name, sprite, pos, size);
    Text* t = label(b->gameObject(), "Label", ScreenTexts::of(textKey), {0, 3}, {size.x - 16, size.y - 10}, fontSize);
    t->shrinkToFit = true;
    t->gameObject()->addComponent<ScreenTextLabel>(textKey);
    return b;
}

// Sits on the panel's top right corner. For a 1120 by 540 panel the centre is {548, 246}, so the
// 64 wide button sticks out 20 at the side and 8 at the top, hence the overhang mark. The caller
// adds the click.
Button* closeButton(GameObject* p, Vec2 size) {
    Button* close = iconButton(p, "Close", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(close->gameObject());
    return close;
}

} // namespace shopkit

namespace {

// The background looks, as the menu paints them over the arena.
const Color kBackgroundTints[] = {Color::white(), Color::hex(0xffb27a), Color::hex(0x5a6aa8)};

template <typename F> void onClick(Button* b, F&& fn) { b->onClick.add(std::forward<F>(fn)); }

// For texts that come from a key. Numbers and names that change with the looked-at archer use a
// plain label instead.
Text* caption(GameObject* parent, const std::string& name, const char* key, Vec2 pos, Vec2 size, int fontSize,
              Color c = kInk) {
    return screenLabel(parent, name, key, pos, size, fontSize, c);
}

// One stat row: icon, three tier segments, the value.
void statRow(GameObject* p, const char* name, const char* icon, const char* fill, float y,
             std::array<Ref<Image>, 3>& segments, Ref<Text>& value, Ref<GameObject>& effect) {
    // The row hands its pieces back through the reference parameters, which point straight at the
    // controller's fields. Rows are 44 high and the caller places them 48 apart.
    GameObject* row = rect(name, p, {290, y}, {440, 44});
    picture("Icon", row, icon, {-196, 0}, {38, 38});
    for (int i = 0; i < 3; ++i) {
        // Centres fall at -112, -8 and 96; at 100 wide that leaves 4 between segments.
        GameObject* back = picture("Segment" + std::to_string(i), row, "Bar_Back", {-112 + 104.f * i, 0}, {100, 26});
        // Only the first tier has the stat's own colour; the second is yellow and the third red in
        // both rows.
        GameObject* f = picture("Fill", back, i == 0 ? fill : i == 1 ? "Bar_Fill_Yellow" : "Bar_Fill_Red", {}, {94, 20});
        auto* img = f->getComponent<Image>();
        // A filled image shows just a share of its width, so a segment can be partly full. Zero
        // keeps the row empty until the controller sets it.
        img->type = ImageType::Filled;
        img->fillMethod = FillMethod::Horizontal;
        img->fillAmount = 0;
        segments[static_cast<size_t>(i)] = img;
    }
    value = label(row, "Value", "0", {190, 0}, {56, 40}, 26, kInk);
    // The glow at the end of a segment a stat has just filled.
    GameObject* glow = picture("TierEffect", row, "Star", {-62, 0}, {40, 40}, Color::hex(0xfff2a0));
    // The glow starts at x = -62, the right end of the first segment (-112 + 50). The ends of the
    // other two are at 42 and 146.
    overlaps(glow);
    auto* pop = glow->addComponent<TweenScale>();
    pop->from = {0.3f, 0.3f, 1};
    pop->to = {1.3f, 1.3f, 1};
    pop->duration = 0.35f;
    pop->easing = EaseType::OutBack;
    // Lets the pop play even while game time is slowed or stopped.
    pop->ignoreTimeScale = true;
    glow->setActive(false);
    effect = glow;
}

// A price row inside a button: the currency icon and the amount.
Text* priceRow(GameObject* parent, Vec2 pos, GameObject** coinIcon, GameObject** rubyIcon) {
    // Pass null for both icons to get a plain coin price. Asking for the ruby puts it exactly over
    // the coin, and the caller then has to show one and hide the other.
    GameObject* row = rect("Price", parent, pos, {160, 30});
    GameObject* coin = picture("Coin", row, "Coin", {-58, 0}, {26, 26});
    if (coinIcon) *coinIcon = coin;
    if (rubyIcon) {
        *rubyIcon = picture("Ruby", row, "Ruby", {-58, 0}, {26, 26});
        overlaps(*rubyIcon);
        overlaps(coin);
    }
    return label(row, "Amount", "0", {14, 0}, {100, 30}, 24, Color::white(), true, TextAlign::Left);
}

} // namespace

// Builds the whole panel and stores its changing parts in the ArcherPanel component, which does
// the work later. All three arguments are used unchecked. The panel is left inactive.
void buildHeroPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    const Vec2 size{1120, 540};
    Text* title = nullptr;
    GameObject* p = menuPanel(menu, "PanelCharacter", {0, -60}, size, "HEROES", &title);
    texts->HEROES = title;
    mc->PanelCharacter = p;
    auto* ctl = p->addComponent<ArcherPanel>();
    Ref<ArcherPanel> ref = ctl;
    // Shared by the close button and the back key, so both leave the same way. The controller is
    // looked up at the time of the click, and nothing happens if there is none.
    auto back = [] {
        if (MainMenuController* m = MainMenuController::instance()) m->backToHome("backtohome");
    };
    onClick(shopkit::closeButton(p, size), back);
    p->addComponent<BackHandler>()->onBack.add(back);

    // The card list.
    GameObject* view = picture("List", p, "Panel_Inner", {-270, -5}, {520, 450});
    view->getComponent<Image>()->raycastTarget = true; // drags between the cards still scroll
    view->addComponent<RectMask>()->padding = {4, 4};
    auto* sv = view->addComponent<ScrollView>();
    sv->vertical = true;
    sv->horizontal = false;
    GameObject* content = GameObject::createRect("Cards", view);
    RectTransform* crt = content->rectTransform();
    // Anchored to the full top edge with the pivot at the top, so the list matches the view's
    // width and grows downwards. The height of 100 is only a start, as the grid is set to fit its
    // height.
    crt->setAnchors({0, 1}, {1, 1});
    crt->setPivot({0.5f, 1});
    crt->setSizeDelta({0, 100});
    auto* grid = content->addComponent<GridLayout>();
    // Four columns take 4 * 114 + 3 * 10 + 2 * 12 = 510 of the view's 520. A fifth would need 634,
    // so wider cells or more columns call for a wider view.
    grid->cellSize = {114, 134};
    grid->spacing = {10, 10};
    grid->padding = {12, 12, 12, 12};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->fitHeight = true;
    sv->content = crt;

    // The loop index is the archer's id, and each pass adds one card and one face. The two lists
    // must stay in step, because faces[i] belongs to cards[i].
    for (int id = 0; id < ArcherUpgrades::cardCount; ++id) {
        Button* b = button(content, "Card" + std::to_string(id), "Button_Purple", {}, {114, 134});
        GameObject* cg = b->gameObject();
        // Added before the name label, which reads the card's Name on the next line.
        auto* card = cg->addComponent<ArcherCard>(id);
        Text* name = label(cg, "Name", card->Name, {0, -38}, {106, 24}, 18);
        name->shrinkToFit = true;
        ArcherPanel::CardFace face;
        GameObject* lock = picture("Locked", cg, "Lock", {36, 46}, {30, 30});
        // Marked as both overhanging and overlapping because the lock sits at the card's top
        // corner, above the figure and the other marks.
        overlaps(overhangs(lock));
        face.lockedFrame = lock;
        GameObject* sel = picture("Selected", cg, "Bar_Fill_Yellow", {0, -60}, {96, 8});
        face.selectedFrame = sel;
        GameObject* mark = picture("Playing", cg, "Checkmark", {-38, 46}, {28, 28});
        overlaps(overhangs(mark));
        face.ownedMark = mark;
        GameObject* tag = picture("LevelTag", cg, "Panel_Dark", {30, -10}, {48, 26});
        overlaps(tag);
        face.levelTag = tag;
        face.levelLabel = label(tag, "Level", "Lv 0", {}, {46, 24}, 16);
        ctl->cards.push_back(card);
        ctl->faces.push_back(face);
        // The id is captured by value, so each card selects its own archer after the loop has
        // ended.
        onClick(b, [ref, id] {
            if (ArcherPanel* a = ref.get()) a->selectCard(id);
        });
    }

    // Each archer's own figure stands on its card, built when the panel first opens.
    ctl->buildOnFirstOpen = [](ArcherPanel& panel) {
        // Bounded by both lists. A card that is gone, or whose id has no catalogue entry, is
        // skipped and simply stays without a figure.
        for (size_t i = 0; i < panel.cards.size() && i < panel.faces.size(); ++i) {
            ArcherCard* c = panel.cards[i].get();
            const FigureCatalogue::CatalogueEntry* entry = c ? FigureCatalogue::get(c->ID) : nullptr;
            if (!entry) continue;
            GameObject* figure = buildArcherPreview(c->gameObject(), entry->resourceName, {0, -24}, 84);
            figure->setSiblingIndex(0); // under the card's name and marks
            // The child is found by name, so "Stickman" must match what buildArcherPreview
            // creates. If it isn't found, the card still shows its figure but the face gets no
            // animation to drive.
            if (GameObject* f = figure->find("Stickman")) panel.faces[i].preview = f->getComponent<Animation>();
        }
    };

    // The archer looked at.
    Text* name = label(p, "ArcherName", "", {290, 190}, {420, 50}, 34, kInk);
    name->shrinkToFit = true;
    ctl->nameLabel = name;
    // Name, level and the too-low text start empty, since no archer has been looked at yet.
    ctl->levelLabel = label(p, "ArcherLevel", "", {290, 146}, {420, 34}, 24, kInk, false);
    statRow(p, "HealthRow", "Heart", "Bar_Fill_Green", 100, ctl->healthBar, ctl->healthValue, ctl->healthEffect);
    statRow(p, "DamageRow", "Arrow", "Bar_Fill_Blue", 52, ctl->damageBar, ctl->damageValue, ctl->damageEffect);

    // Its one action: all in the same place, one shown at a time.
    GameObject* action = rect("Action", p, {240, -20}, {320, 84});
    // The buttons and plates from here to TopLevel fill the same 320 by 84 rectangle and are all
    // left active here. The controller holds each one's object so that it can switch between them.
    Button* upgrade = button(action, "BtnUpgrade", "Button_Green", {}, {320, 84});
    overlaps(upgrade->gameObject());
    Text* up = label(upgrade->gameObject(), "Label", "Upgrade", {0, 16}, {300, 36}, 28);
    texts->Upgrade = up;
    // No icon pointers are asked for, so an upgrade price is shown in coins only.
    ctl->upgradePrice = priceRow(upgrade->gameObject(), {0, -20}, nullptr, nullptr);
    ctl->upgradeButton = upgrade->gameObject();
    onClick(upgrade, [ref] {
        if (ArcherPanel* a = ref.get()) a->BtnUpgrade();
    });
    Button* tooLow = button(action, "BtnLevelTooLow", "Button_Grey", {}, {320, 84});
    // A button in looks only: it can't be pressed and has no click handler. Its label explains the
    // refusal, and shrinks because the text varies.
    tooLow->interactable = false;
    overlaps(tooLow->gameObject());
    ctl->levelTooLowLabel = label(tooLow->gameObject(), "Label", "", {0, 3}, {300, 70}, 24);
    ctl->levelTooLowLabel->shrinkToFit = true;
    ctl->levelTooLowButton = tooLow->gameObject();
    Button* unlock = button(action, "BtnUnlock", "Button_Orange", {}, {320, 84});
    overlaps(unlock->gameObject());
    caption(unlock->gameObject(), "Label", "ShopUnlock", {0, 16}, {300, 36}, 28, Color::white());
    // priceRow writes through raw pointers, so the icons pass through these locals before the
    // controller keeps them. Unlocking can cost either currency, so both icons are needed.
    GameObject* coin = nullptr;
    GameObject* ruby = nullptr;
    ctl->unlockPrice = priceRow(unlock->gameObject(), {0, -20}, &coin, &ruby);
    ctl->unlockCoinIcon = coin;
    ctl->unlockRubyIcon = ruby;
    ctl->unlockButton = unlock->gameObject();
    onClick(unlock, [ref] {
        if (ArcherPanel* a = ref.get()) a->BtnUnlock();
    });
    // A plate, not a button: it only shows how many videos have been watched. ComingSoon and
    // TopLevel are plain pictures too, so none of the three has a click handler.
    GameObject* videos = picture("VideoUnlock", action, "Panel_Dark", {}, {320, 84});
    overlaps(videos);
    caption(videos, "Label", "ShopVideosToUnlock", {0, 16}, {300, 34}, 22, Color::white());
    ctl->videoCount = label(videos, "Count", "0 / 5", {0, -20}, {200, 32}, 26, Color::hex(0xffe36a));
    ctl->videoUnlock = videos;
    GameObject* soon = picture("ComingSoon", action, "Panel_Dark", {}, {320, 84});
    overlaps(soon);
    caption(soon, "Label", "ShopComingSoon", {}, {300, 70}, 28, Color::white());
    ctl->comingSoon = soon;
    GameObject* top = picture("TopLevel", action, "Ribbon", {}, {320, 84});
    overlaps(top);
    caption(top, "Label", "ShopTopLevel", {0, 6}, {260, 50}, 28, Color::white());
    ctl->topLevelMark = top;

    // Coins for a video, beside the action.
    Button* videoCoins = button(p, "BtnVideoCoins", "Button_Red", {460, -20}, {100, 84});
    // The action ends at x = 400 and this button begins at 410, so it can stay visible next to
    // whichever action is showing.
    picture("Video", videoCoins->gameObject(), "Icon_Play", {-22, 18}, {30, 30});
    picture("Coin", videoCoins->gameObject(), "Coin", {20, 18}, {30, 30});
    ctl->videoCoinAmount = label(videoCoins->gameObject(), "Amount", "+200", {0, -18}, {90, 32}, 24, Color::hex(0xffe36a));
    ctl->videoCoinAmount->shrinkToFit = true;
    ctl->videoCoinButton = videoCoins->gameObject();
    onClick(videoCoins, [ref] {
        if (ArcherPanel* a = ref.get()) a->WatchVideoWithCoin();
    });

    // Played or rented: one line under the action.
    GameObject* status = rect("Status", p, {240, -88}, {320, 40});
    // Playing and Rental share the centre of the status line, so they are meant to take turns.
    GameObject* playing = rect("Playing", status, {}, {320, 40});
    overlaps(playing);
    caption(playing, "Label", "ShopPlaying", {}, {300, 38}, 24, Color::hex(0x3fae2a));
    ctl->playingMark = playing;
    GameObject* rental = picture("Rental", status, "Panel_Dark", {}, {240, 40});
    overlaps(rental);
    caption(rental, "Label", "ShopRented", {-40, 0}, {140, 36}, 20, Color::white());
    ctl->rentalClock = label(rental, "Clock", "05:00", {70, 0}, {90, 36}, 22, Color::hex(0xffe36a));
    ctl->rentalBadge = rental;

    // The backgrounds.
    caption(p, "BackgroundsTitle", "ShopBackgrounds", {290, -130}, {420, 36}, 24);
    GameObject* row = rect("Backgrounds", p, {290, -205}, {420, 100});
    // The count must match kBackgroundTints, which has three entries; a fourth background needs a
    // fourth tint. Centres are -140, 0 and 140, which leaves 12 between the 128 wide buttons.
    for (int i = 0; i < 3; ++i) {
        Button* b = button(row, "BG" + std::to_string(i), "Panel_Dark", {-140 + 140.f * i, 0}, {128, 96});
        GameObject* bg = b->gameObject();
        // Every background shows the same sky picture, and the tint alone sets them apart.
        picture("Look", bg, "Bg_Sky", {0, 12}, {112, 54}, kBackgroundTints[i]);
        auto* control = bg->addComponent<BGControl>();
        // The id ties the button to its background: the click below compares it with the chosen
        // one and asks whether it is unlocked.
        control->ID = i;
        // Equip and Equipped lie in the same strip under the picture, so only one can be readable
        // at a time.
        GameObject* equip = rect("Equip", bg, {0, -30}, {112, 28});
        overlaps(equip);
        picture("Video", equip, "Icon_Play", {-44, 0}, {20, 20});
        caption(equip, "Label", "ShopEquip", {14, 0}, {80, 26}, 18, Color::white());
        GameObject* equipped = rect("Equipped", bg, {0, -30}, {112, 28});
        overlaps(equipped);
        caption(equipped, "Label", "ShopEquipped", {}, {108, 26}, 18, Color::hex(0x8ee06a));
        GameObject* lockMark = picture("Lock", bg, "Lock", {46, 36}, {28, 28});
        overlaps(overhangs(lockMark));
        control->BtnEquip = equip;
        control->BtnEquiped = equipped;
        control->lockMark = lockMark;
        Ref<BGControl> cref = control;
        // The whole button is the tap area, and the state is read at the click rather than when
        // the panel is built.
        onClick(b, [cref] {
            BGControl* c = cref.get();
            if (!c) return;
            // Checked first, so tapping the background in use does nothing. Otherwise an unlocked
            // one is equipped and a locked one goes to UnlockBG: with 0 chosen and 1 still locked,
            // a tap on 1 tries to unlock it.
            if (Backgrounds::chosen() == c->ID) return;
            if (Backgrounds::unlocked(c->ID)) c->Equip();
            else c->UnlockBG();
        });
    }

    // The new-archer banner, over everything for a moment.
    GameObject* banner = picture("NewHeroBanner", p, "Ribbon", {0, 0}, {560, 120});
    // Added after all the panel's other children, which puts it in front of them. It begins
    // hidden, and its name is empty until a new archer is announced.
    overlaps(banner);
    caption(banner, "Title", "ShopNewHero", {0, 22}, {460, 44}, 34, Color::white());
    ctl->bannerName = label(banner, "Name", "", {0, -18}, {440, 40}, 28);
    ctl->banner = banner;
    banner->setActive(false);
    // Switched off last, once every field is wired. The figures are still not built at this point;
    // that waits for the first opening.
    p->setActive(false);
}

} // namespace game::content
