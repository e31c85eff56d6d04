/*
 * Builds the menu's blacklist panel, with one row for each shown stage and one cell for each boss,
 * and leaves it hidden. The objects made here are handed to BossLadderView's rows and slots, so
 * the view can reach them without searching. The stages' bosses have to be drawn before the cells
 * are built, because each cell asks BossLadder who stands in its slot. Last, the panel is stored
 * in the menu controller and the button bar's opener is wired to show it.
 */
#include "content/BossLadderPanel.h"

#include <string>

#include "content/BossPortrait.h"
#include "content/SceneKit.h"
#include "menus/BossLadderView.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "menus/MusicToggle.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTween.h"
#include "progression/BossLadder.h"
#include "progression/FigureCatalogue.h"
#include "services/ScreenTexts.h"

namespace game::content {

namespace {

using kit::kInk;
using kit::label;
using kit::overhangs;
using kit::overlaps;
using kit::picture;
using kit::rect;

constexpr float kRowStep = 100;
const Color kRed = Color::hex(0xd8302e);

// Wraps an action so that the controller is looked up at the moment of the press, not captured at
// build time; with no menu then, the press does nothing.
template <typename F> auto menuAction(F&& fn) {
    return [fn = std::forward<F>(fn)] {
        if (MainMenuController* m = MainMenuController::instance()) fn(*m);
    };
}

// One boss of a row: its head, name and level, and the marks the view switches.
void slotCell(GameObject* row, BossLadderView::Slot& s, int slot, Vec2 at) {
    // Slots are numbered across all stages, not within a row; great slots get a yellowish cell.
    const bool great = BossLadder::isGreatSlot(slot);
    GameObject* cell = picture("Slot" + std::to_string(slot), row, "Panel_Inner", at, {180, 88},
                               great ? Color::hex(0xffe8a8) : Color::white());
    s.slot = slot;
    const int id = BossLadder::bossOfSlot(slot);
    GameObject* current = picture("Current", cell, "Panel_Header", {}, {180, 88}, Color::hex(0x7fd05a).withAlpha(0.55f));
    overlaps(current);
    // Each mark is created for every slot and none is switched off here, so which ones show is
    // left to the view.
    s.current = current;
    s.portrait = bossPortrait(cell, id, {-50, 0}, 76);
    GameObject* shade = picture("Shade", cell, "Circle", {-50, 4}, {64, 64}, Color::hex(0x10161e).withAlpha(0.55f));
    overlaps(shade);
    s.shade = shade;
    GameObject* hidden = picture("Hidden", cell, "Circle", {-50, 0}, {64, 64}, Color::hex(0x5b3a22));
    overlaps(hidden);
    label(hidden, "Mark", "?", {0, 2}, {50, 50}, 38);
    s.hidden = hidden;
    GameObject* beaten = picture("Beaten", cell, "Icon_Close", {-50, 0}, {58, 58}, kRed);
    overlaps(beaten);
    s.beaten = beaten;
    // The catalogue may have no entry for the id; the name then stays empty.
    const FigureCatalogue::CatalogueEntry* entry = FigureCatalogue::get(id);
    Text* name = label(cell, "Name", entry ? entry->name : "", {38, 12}, {96, 32}, 18, kInk);
    name->shrinkToFit = true;
    s.name = name;
    Text* caption = label(cell, "Level", "", {38, -22}, {96, 26}, 16, kInk, false);
    caption->shrinkToFit = true;
    s.caption = caption;
}

} // namespace

// `mc` and `texts` are used without a test, so both must exist before this is called.
void buildBossLadderPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    const Vec2 size{940, 580};
    // Low enough to leave the title ribbon and the level line above it clear.
    Text* title = nullptr;
    GameObject* p = kit::menuPanel(menu, "PanelBossLadder", {0, -50}, size, "BLACKLIST", &title, 300);
    texts->BLACKLIST = title;
    p->addComponent<BackHandler>()->onBack.add(menuAction([](MainMenuController& m) { m.BtnBackPanel(); }));
    // Centred at (458, 266) and 64 wide, the button reaches x = 490, past the panel's edge at 470,
    // hence the overhang mark.
    Button* close = kit::iconButton(p, "Close", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(close->gameObject());
    close->onClick.add(menuAction([](MainMenuController& m) { m.BtnBackPanel(); }));

    // The rows are built once per scene; the stages they show are drawn as they come into view.
    auto* view = p->addComponent<BossLadderView>();
    const auto stages = BossLadder::shownStages(BossLadder::currentStage());
    // Must come before the slotCell calls, which read bossOfSlot. back() needs at least one shown
    // stage.
    BossLadder::drawUpTo(stages.back(), Random::global());
    GameObject* grid = rect("GridStage", p, {0, -24}, {size.x - 40, kRowStep * float(stages.size())});
    for (size_t r = 0; r < stages.size(); ++r) {
        // r indexes the view's rows as well as the stages, so the view must have at least as many
        // rows as there are stages.
        BossLadderView::Row& row = view->rows[r];
        row.stage = stages[r];
        const float y = kRowStep * (2 - float(r));
        GameObject* line = rect("Stage" + std::to_string(row.stage), grid, {0, y}, {size.x - 40, 92});
        Text* caption = label(line, "Label", BossLadderView::stageCaption(row.stage), {-385, 14}, {120, 36}, 24, kInk);
        caption->shrinkToFit = true;
        row.label = caption;
        GameObject* cleared = picture("ClearStage", line, "Checkmark", {-385, -24}, {36, 36}, Color::hex(0x3b7d1e));
        row.cleared = cleared;
        // Cells start at -206 and step 187.5, leaving 7.5 between cells 180 wide. A fourth is
        // centred at 356.5 and ends at 446.5, just inside the line's half width of 450.
        for (int i = 0; i < BossLadder::levelsPerStage; ++i)
            slotCell(line, row.slots[size_t(i)], BossLadder::firstSlotOf(row.stage) + i,
                     {-206.f + 187.5f * float(i), 0});
    }
    mc->PanelBossLadder = p;
    p->setActive(false);

    // The button bar's way in.
    GameObject* bar = mc->PanelBtnMenu.get();
    // Without the bar or its button the panel is still built and stored, only this opener is left
    // out.
    GameObject* opener = bar ? bar->find("BtnBlackList") : nullptr;
    if (Button* b = opener ? opener->getComponent<Button>() : nullptr) {
        Text* t = label(opener, "Label", ScreenTexts::of("LadderButton"), {0, 3}, {160, 60}, 24);
        t->shrinkToFit = true;
        t->gameObject()->addComponent<ScreenTextLabel>("LadderButton");
        b->onClick.add(menuAction([](MainMenuController& m) {
            m.SetActivePanel("PanelBossLadder");
            if (TweenPosition* bg = m.backgroundSlide.get()) bg->playReverse();
            if (GameObject* panel = m.PanelBossLadder.get())
                if (auto* pop = panel->getComponent<TweenScale>()) {
                    // Rewound first, so that each opening plays the pop from its start and not
                    // from where the last one ended.
                    pop->resetToBeginning();
                    pop->playForward();
                }
            if (MusicToggle* sound = MusicToggle::instance()) sound->PlaySoundButton();
        }));
    }
}

} // namespace game::content
