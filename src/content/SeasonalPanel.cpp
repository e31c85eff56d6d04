// The seasonal lantern panel: lanterns from the day's kills fill a bar past six milestone chests,
// each opened once for its bundle. Both reset with the daily missions.
#include "content/MissionPanels.h"

#include "content/SceneKit.h"
#include "content/ScreenTextKit.h"
#include "menus/MainMenuController.h"
#include "menus/MissionScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/UiTween.h"
#include "progression/Missions.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;

namespace {

const Color kLantern = Color::hex(0xff9a2e);

// A short form of screenLabel for this panel: the key comes in as a plain string and the colour
// falls back to kInk. It overloads the two-argument screenText helpers, which take an existing
// label or button, and the argument count picks between them.
Text* screenText(GameObject* parent, const std::string& name, const char* key, Vec2 pos, Vec2 size, int font,
                 Color c = kInk) {
    return screenLabel(parent, name, key, pos, size, font, c);
}

// What one chest holds, as icons with their amounts side by side.
GameObject* bundle(GameObject* parent, int index, const SeasonalMilestone& m) {
    GameObject* b = rect("Reward" + std::to_string(index), parent, {0, 10}, {460, 120});
    overlaps(b);
    struct Piece {
        const char* sprite;
        int amount;
    };
    // Kinds with an amount of zero are dropped before the layout, so they leave no gap in the row.
    // A milestone with 50 coins and 2 rubies gives two cells, not six.
    std::vector<Piece> pieces;
    for (Piece p : {Piece{"Coin", m.coins}, Piece{"Ruby", m.rubies}, Piece{"Heart", m.health}, Piece{"Shield", m.shield},
                    Piece{"Star", m.rainbow}, Piece{"Arrow", m.superArrow}})
        if (p.amount > 0) pieces.push_back(p);
    const float step = 110;
    // Centres the row on the box: the first cell starts half the row's span to the left. Three
    // pieces start at -110 and land at -110, 0 and 110; a single piece sits at 0.
    float x = -step * static_cast<float>(pieces.size() - 1) * 0.5f;
    for (size_t i = 0; i < pieces.size(); ++i, x += step) {
        GameObject* cell = rect("Piece" + std::to_string(i), b, {x, 0}, {100, 110});
        picture("Icon", cell, pieces[i].sprite, {0, 18}, {60, 60});
        label(cell, "Amount", "x" + std::to_string(pieces[i].amount), {0, -36}, {96, 32}, 24, kInk)->shrinkToFit = true;
    }
    return b;
}

} // namespace

// The SeasonalPanel component goes on the dimmed root and is handed its widgets through its fields
// as they are built. Handlers hold a Ref and test it on the click, so they do nothing once it
// gives null. The tree is hidden at the end, when the wiring is done.
void buildSeasonalPanel(GameObject* menu, MainMenuController* mc) {
    const Vec2 size{900, 560};
    GameObject* root = missionkit::shade(menu, "PanelHalloween");
    GameObject* p = missionkit::panel(root, "Panel", "MissionsSeasonTitle", size, true);
    auto* sp = root->addComponent<SeasonalPanel>();
    Ref<SeasonalPanel> spRef = sp;
    auto close = [spRef] {
        if (SeasonalPanel* s = spRef.get()) s->ClosePanelHalloween();
    };
    // The centre lands at {438, 256} on a 900 by 560 panel, so a button 64 across reaches 20 past
    // the right edge and 8 past the top. That is why it is marked as overhanging.
    Button* x = iconButton(p, "ClosePanelHalloween", "ButtonRound_Red", "Icon_Close",
                           {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(x->gameObject());
    x->onClick.add(close);

    // The chest of the next milestone: shut (wobbling while it can open) or open.
    GameObject* khung = rect("Khung", p, {-230, 120}, {200, 170});
    GameObject* glow = picture("Effect", khung, "Sparkle", {}, {200, 170}, kLantern.withAlpha(0.6f));
    overlaps(glow);
    GameObject* shut = picture("ChestHalloween", khung, "Chest", {}, {150, 130});
    overlaps(shut);
    // Swings between full size and 8 percent larger, half a second each way. It sits on the shut
    // chest's own object, so the open chest is not scaled by it.
    auto* wobble = shut->addComponent<TweenScale>();
    wobble->from = {1, 1, 1};
    wobble->to = {1.08f, 1.08f, 1};
    wobble->duration = 0.5f;
    wobble->style = TweenStyle::PingPong;
    GameObject* open = picture("ChestOpen", khung, "Chest_Open", {}, {150, 130});
    overlaps(open);
    open->setActive(false);
    sp->Effect = glow;
    sp->chestClosed = shut;
    sp->chestOpen = open;

    GameObject* count = picture("Count", p, "Panel_Dark", {150, 150}, {300, 64});
    picture("Lantern", count, "Star", {-110, 0}, {46, 46}, kLantern);
    sp->LabelCurrentSL = label(count, "LabelCurrentSL", "0", {30, 0}, {200, 54}, 34, Color::white());
    screenText(p, "Hint", "MissionsLanternHint", {150, 82}, {460, 40}, 22);

    const auto& milestones = MissionTable::get().milestones;
    const auto& fills = MissionTable::get().fill;
    const float barWidth = 780;
    GameObject* track = picture("Bar", p, "ProgressBar_Back", {0, -40}, {barWidth, 30});
    GameObject* fillGo = picture("Fill", track, "ProgressBar_Fill", {}, {barWidth - 8, 22}, kLantern);
    overlaps(fillGo);
    auto* fill = fillGo->getComponent<Image>();
    // A filled image shows a share of its picture instead of being resized, so progress is set
    // through fillAmount alone, from 0 for empty to 1 for full.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    sp->CurrentTiendo = fill;
    // A sibling of the bar with the same centre and width, so a share of the bar turns straight
    // into an x position here.
    GameObject* markers = rect("Markers", p, {0, -40}, {barWidth, 110});
    overlaps(markers);
    markers->addComponent<LayoutIntent>()->freeform = true; // the chests sit on the bar at their fills
    for (size_t k = 0; k < milestones.size(); ++k) {
        // Chest k takes the fill of entry k + 1, so entry 0 belongs to no chest. When the table is
        // too short the chest goes to the right end. A fill of 0.5 puts it at -390 + 390 = 0, and
        // 1 puts it at 390.
        const float f = k + 1 < fills.size() ? fills[k + 1].second : 1.f;
        GameObject* m = rect("Moc" + std::to_string(k), markers, {-barWidth * 0.5f + f * barWidth, 6}, {70, 100});
        GameObject* shutLook = picture("Open", m, "Chest", {0, 12}, {56, 50});
        GameObject* takenLook = picture("Taken", m, "Chest_Open", {0, 12}, {56, 50}, Color::white().withAlpha(0.7f));
        overlaps(shutLook);
        overlaps(takenLook);
        label(m, "Need", std::to_string(milestones[k].lanterns), {0, -34}, {70, 28}, 20, kInk)->shrinkToFit = true;
        // Pushed in milestone order, so index k here, in QuaMoc and in the milestone table means
        // the same chest. Both looks are still active at this point.
        sp->Mocqua.push_back({shutLook, takenLook});
    }

    Button* claim = button(p, "BtnClaim", "Button_Green", {0, -180}, {260, 76});
    screenText(claim->gameObject(), "Label", "MissionsOpenChest", {0, 3}, {240, 60}, 30, Color::white());
    claim->onClick.add([spRef] {
        if (SeasonalPanel* s = spRef.get()) s->BtnClaim();
    });
    sp->ButtonClaim = claim->gameObject();

    // The opened chest's bundle, over the panel.
    GameObject* treasure = rect("PanelTreasureHalloween", p, {}, {});
    treasure->rectTransform()->stretchToParent();
    overlaps(treasure);
    image(treasure, nullptr, Color::hex(0x10161e).withAlpha(0.45f), true);
    GameObject* box = missionkit::panel(treasure, "Panel", "MissionsTreasure", {560, 360}, true);
    // The scale tween comes with the panel helper's box, if it adds one, so a box without it
    // simply keeps its usual entrance.
    auto* pop = box->getComponent<TweenScale>();
    if (pop) pop->from = {0.2f, 0.2f, 1};
    // The bundles share one spot in the box and are told apart by their index, so this order has
    // to follow the milestones.
    for (size_t k = 0; k < milestones.size(); ++k) sp->QuaMoc.push_back(bundle(box, static_cast<int>(k), milestones[k]));
    Button* ok = button(box, "BtnOkHalloween", "Button_Green", {0, -110}, {220, 72});
    screenText(ok->gameObject(), "Label", "MissionsTake", {0, 3}, {200, 56}, 30, Color::white());
    ok->onClick.add([spRef] {
        if (SeasonalPanel* s = spRef.get()) s->BtnOkHalloween();
    });
    treasure->setActive(false);
    sp->PanelTreasureHalloween = treasure;

    root->addComponent<BackHandler>()->onBack.add(close);
    root->setActive(false);
    (void)mc;
}

} // namespace game::content
