// The achievement list: one row per kind of action over the player's history, paying rubies
// at rising tiers. Also the pieces the mission and seasonal panels share with it.
#include "content/MissionPanels.h"

#include "content/SceneKit.h"
#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "menus/MissionScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTween.h"
#include "progression/Missions.h"
#include "services/ScreenTexts.h"

namespace game::content {

using namespace kit;

namespace missionkit {

// Stretches over the whole parent, so the empty size passed at creation does not matter, and dims
// the menu behind the panel that goes on top.
GameObject* shade(GameObject* menu, const std::string& name) {
    GameObject* root = rect(name, menu, {}, {});
    root->rectTransform()->stretchToParent();
    overlaps(root);
    image(root, nullptr, Color::hex(0x10161e).withAlpha(0.45f), true);
    return root;
}

// With textKey the title is a key: its text is looked up now, and the key is kept on a
// ScreenTextLabel. Without it the title is shown as written. The label pointer is used only in the
// first case, where menuPanel() must have filled it.
GameObject* panel(GameObject* parent, const std::string& name, const std::string& title, Vec2 size, bool textKey) {
    Text* t = nullptr;
    GameObject* p = menuPanel(parent, name, {}, size, textKey ? ScreenTexts::of(title) : title, &t);
    if (textKey) t->gameObject()->addComponent<ScreenTextLabel>(title);
    return p;
}

// Builds one row and returns handles to the parts that change later. Positions are measured from
// the row's edges: for a width of 836 the left edge is -418, so description and bar both begin at
// -328, and the button slot spans 238 to 398. withGo selects the variant with a working Go button
// and a choice of reward icons.
ProgressRowView row(GameObject* parent, const std::string& name, const std::string& claimName, Vec2 pos, Vec2 size,
                    const char* icon, bool withGo) {
    ProgressRowView v;
    GameObject* r = picture(name, parent, "Panel_Inner", pos, size);
    const float left = -size.x * 0.5f;
    GameObject* ic = picture("Icon", r, icon, {left + 48, 0}, {60, 60});
    v.icon = ic->getComponent<Image>();
    Text* d = label(r, "Description", "", {left + 90 + 230, 20}, {460, 36}, 24, kInk, true, TextAlign::Left);
    d->shrinkToFit = true;
    v.description = d;
    GameObject* track = picture("Bar", r, "ProgressBar_Back", {left + 90 + 190, -20}, {380, 28});
    GameObject* fillGo = picture("Fill", track, "ProgressBar_Fill", {}, {372, 20});
    overlaps(fillGo);
    auto* fill = fillGo->getComponent<Image>();
    // As a filled image the bar shows progress through fillAmount from 0 to 1, with no resizing.
    // It starts empty.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    v.fill = fill;
    Text* count = label(track, "Count", "0/0", {}, {360, 26}, 20, Color::white());
    overlaps(count->gameObject());
    count->shrinkToFit = true;
    v.count = count;

    const float right = size.x * 0.5f;
    GameObject* gain = rect("Reward", r, {right - 255, 0}, {110, 50});
    GameObject* coin = picture("Coin", gain, "Coin", {-34, 0}, {34, 34});
    GameObject* ruby = picture("Ruby", gain, "Ruby", {-34, 0}, {34, 34});
    overlaps(coin);
    overlaps(ruby);
    // Both icons share one spot, so the coin starts hidden and the ruby shows. Only the withGo
    // variant hands out the icons for switching; in other rows the handles stay null and the ruby
    // remains.
    coin->setActive(false);
    v.coinIcon = withGo ? coin : nullptr;
    v.rubyIcon = withGo ? ruby : nullptr;
    Text* reward = label(gain, "Amount", "+ 0", {20, 0}, {68, 40}, 24, kInk, true, TextAlign::Left);
    reward->shrinkToFit = true;
    v.reward = reward;

    // The button faces are stacked in this slot at the same position and none is hidden here. The
    // code that fills the row has to choose which one shows.
    GameObject* slot = rect("Button", r, {right - 100, 0}, {160, 66});
    Button* grey = button(slot, withGo ? "Go" : "Grey", withGo ? "Button_Blue" : "Button_Grey", {}, {160, 66});
    overlaps(grey->gameObject());
    Text* greyText = label(grey->gameObject(), "Label", ScreenTexts::of(withGo ? "MissionsGo" : "MissionsLocked"), {0, 3},
                           {140, 52}, 26);
    greyText->shrinkToFit = true;
    greyText->gameObject()->addComponent<ScreenTextLabel>(withGo ? "MissionsGo" : "MissionsLocked");
    if (!withGo) grey->interactable = false;
    Button* gold = button(slot, claimName, "Button_Yellow", {}, {160, 66});
    overlaps(gold->gameObject());
    Text* goldText = label(gold->gameObject(), "Label", ScreenTexts::of("CommonClaim"), {0, 3}, {140, 52}, 26, kInk);
    goldText->shrinkToFit = true;
    goldText->gameObject()->addComponent<ScreenTextLabel>("CommonClaim");
    GameObject* done = picture("Done", slot, "Button_Green", {}, {160, 66});
    overlaps(done);
    picture("Check", done, "Icon_Check", {0, 2}, {44, 44});
    // In the withGo variant this handle is provisional: it points at the blue Go button until the
    // block below moves it to v.go and puts a real grey face in its place.
    v.grey = grey->gameObject();
    v.gold = gold->gameObject();
    v.done = done;
    // Missions keep a grey face of their own for a target not reached with nowhere to go.
    if (withGo) {
        v.go = grey->gameObject();
        Button* wait = button(slot, "Grey", "Button_Grey", {}, {160, 66});
        overlaps(wait->gameObject());
        wait->interactable = false;
        Text* w = label(wait->gameObject(), "Label", ScreenTexts::of("MissionsLocked"), {0, 3}, {140, 52}, 26);
        w->shrinkToFit = true;
        w->gameObject()->addComponent<ScreenTextLabel>("MissionsLocked");
        v.grey = wait->gameObject();
    }
    return v;
}

} // namespace missionkit

// Builds the list once, with a row for each entry of the mission table, and registers it with the
// menu controller. The root stays active while hidden, because hiding is done through its scale.
void buildAchievementPanel(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    const Vec2 size{920, 580};
    GameObject* root = missionkit::shade(menu, "PanelAchievement");
    GameObject* p = missionkit::panel(root, "Panel", "ACHIEVEMENTS", size, false);
    if (GameObject* title = p->find("Header/Title")) texts->ACHIEVEMENT = title->getComponent<Text>();
    auto* list = root->addComponent<AchievementList>();
    mc->PanelAchievement = root;
    Ref<AchievementList> listRef = list;
    // Shared by the close button and the back key. The open check makes a second request harmless,
    // and the Ref covers a list that no longer exists.
    auto close = [listRef] {
        if (AchievementList* l = listRef.get(); l && l->isOpen()) l->close();
    };
    // The centre lies just inside the corner at (448, 266), so the 64 wide button reaches 20 past
    // the panel's right edge and 8 past its top.
    Button* x = iconButton(p, "BtnBackAchievement", "ButtonRound_Red", "Icon_Close", {size.x * 0.5f - 12, size.y * 0.5f - 24}, 64);
    overhangs(x->gameObject());
    x->onClick.add(close);
    auto* back = root->addComponent<BackHandler>();
    back->onBack.add(close);
    back->setEnabled(false); // on while the list is shown

    GameObject* view = picture("List", p, "Panel_Inner", {0, -34}, {size.x - 60, size.y - 130});
    // Lets the background itself receive the pointer, so a drag can begin in a gap between rows.
    view->getComponent<Image>()->raycastTarget = true;
    view->addComponent<RectMask>()->padding = {4, 4};
    auto* sv = view->addComponent<ScrollView>();
    sv->vertical = true;
    sv->horizontal = false;
    list->scroll = sv;
    GameObject* content = GameObject::createRect("Rows", view);
    auto* rt = content->rectTransform();
    // Anchored and pivoted at the top edge, so the content grows downwards as rows are added. A
    // width delta of 0 means the full width of the view.
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, 100});
    auto* grid = content->addComponent<GridLayout>();
    // The row width fits the view: 920 - 60 leaves 860, the grid padding takes 16, and the row
    // uses 836 of the remaining 844.
    const Vec2 rowSize{size.x - 84, 96};
    grid->cellSize = rowSize;
    grid->spacing = {0, 8};
    grid->padding = {8, 8, 8, 8};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->fitHeight = true;
    sv->content = rt;

    const auto& table = MissionTable::get().achievements;
    for (size_t i = 0; i < table.size(); ++i) {
        // Rows are named by table id, but claim buttons and claim() use the position in the table.
        // A third entry with id 7 gives Achievement7 and BtnClaimAchievement2. The rows vector
        // must keep the table's order for the positions to match.
        ProgressRowView v = missionkit::row(content, "Achievement" + std::to_string(table[i].id),
                                            "BtnClaimAchievement" + std::to_string(i), {}, rowSize, "Trophy", false);
        if (GameObject* gold = v.gold.get())
            gold->getComponent<Button>()->onClick.add([listRef, i] {
                if (AchievementList* l = listRef.get()) l->claim(i);
            });
        list->rows.push_back(v);
    }
    // Hidden by scale, as the menu hides it when a match starts.
    root->transform()->setLocalScale({0, 0, 1});
}

// Builds the three panels, then connects the menu bar's buttons and their badges. The bar is
// optional: without it the panels still exist, but no button opens them from here and the badge
// handles stay null.
void buildMissionScreens(GameObject* menu, MainMenuController* mc, MenuLanguage* texts) {
    buildAchievementPanel(menu, mc, texts);
    buildMissionPanel(menu, mc, texts);
    buildSeasonalPanel(menu, mc);

    GameObject* bar = mc->PanelBtnMenu.get();
    auto* badges = menu->addComponent<MissionBadges>();
    // Puts a hidden mark on a button and returns it for MissionBadges to keep. A missing button
    // gives null, so the trophy and star lookups can be passed in untested.
    auto badge = [&](GameObject* button) -> GameObject* {
        if (!button) return nullptr;
        GameObject* b = picture("Noti", button, "ButtonRound_Red", {26, 26}, {32, 32});
        overhangs(b);
        label(b, "Mark", "!", {0, 1}, {28, 28}, 22);
        b->setActive(false);
        return b;
    };
    GameObject* trophy = bar ? bar->find("BtnAchievement") : nullptr;
    GameObject* star = bar ? bar->find("BtnNhiemvu") : nullptr;
    // The click looks up the list when it happens instead of capturing it, so a list that is
    // absent at that moment just makes the click do nothing.
    if (trophy)
        trophy->getComponent<Button>()->onClick.add([] {
            if (AchievementList* l = AchievementList::instance()) l->open();
        });
    if (star)
        star->getComponent<Button>()->onClick.add([] {
            if (MissionList* l = MissionList::instance()) l->open();
        });
    badges->NotiAchievement = badge(trophy);
    badges->NotiDailyQuest = badge(star);
    if (bar) {
        // Unlike the trophy and star, which are looked up in the bar, this button is created here.
        Button* lantern = iconButton(bar, "BtnHalloween", "ButtonRound_Purple", "Star", {480, 170}, 76);
        lantern->onClick.add([] {
            SeasonalPanel* s = SeasonalPanel::instance();
            MainMenuController* m = MainMenuController::instance();
            if (!s || !m) return;
            m->SetActivePanel("");
            // The start button is disabled as the seasonal panel opens, and this handler does not
            // enable it again.
            if (Button* start = m->BoxBtnStart.get()) start->interactable = false;
            s->gameObject()->setActive(true);
            if (GameObject* panel = s->gameObject()->find("Panel"))
                for (UiTween* t : panel->getComponents<UiTween>()) {
                    // Rewinding before playing makes the opening animation run from its beginning
                    // each time the panel is shown, not just the first.
                    t->resetToBeginning();
                    t->playForward();
                }
        });
        badges->NotiSeasonal = badge(lantern->gameObject());
    }
}

} // namespace game::content
