/*
 * Picks the next button to press so that finished achievements, daily missions and the seasonal
 * event get collected. It keeps no state: each call looks at the screens as they are and returns
 * one button, or null when there is nothing to press yet. An open claim screen is dealt with first
 * and closed once it has nothing left, then the menu bar leads to the next one. The pressing is
 * left to the caller, though a call may scroll the achievement list.
 */
#include "content/AutoPlayerMissions.h"

#include <algorithm>

#include "menus/MainMenuController.h"
#include "menus/MissionScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "progression/Missions.h"
#include "services/LoadingOverlay.h"
#include "util/MatchPhase.h"

namespace game::content {

namespace {

// Null, a missing button and one that takes no presses all give null, so lookups can be chained
// without checks.
Button* live(GameObject* go) {
    Button* b = go ? go->getComponent<Button>() : nullptr;
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

Button* liveNamed(GameObject* under, const char* name) { return under ? live(under->find(name)) : nullptr; }

Vec2 worldCenter(GameObject* go) {
    RectTransform* rt = go->rectTransform();
    return rt->transformPoint({rt->rect().center(), 0}).xy();
}

// The world box of a rect (no rotation on the menu).
Rect worldBox(GameObject* go) {
    Vec2 c[4];
    go->rectTransform()->worldCorners(c);
    // Taking the smallest and largest values makes the order of the corners irrelevant.
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// A row's claim button scrolled into the list's view first: a press on a hidden row would land
// on whatever covers it.
Button* inView(AchievementList* list, size_t row) {
    GameObject* gold = list->rows[row].gold.get();
    ScrollView* sv = list->scroll.get();
    if (!gold || !sv || !sv->content) return live(gold);
    GameObject* view = sv->gameObject();
    // Only the centre of the button has to be inside the view, not its whole box.
    if (worldBox(view).contains(worldCenter(gold))) return live(gold);
    const float contentH = sv->content->rect().height, viewH = view->rectTransform()->rect().height;
    // Rows are taken to be equally high. With content 1000, view 400 and 10 rows, row 6 gives 6.5
    // * 100 - 200 = 450 of a span of 600, so the position is 1 - 0.75 = 0.25, where 1 is the top.
    const float rowH = contentH / static_cast<float>(std::max<size_t>(1, list->rows.size()));
    const float offset = (static_cast<float>(row) + 0.5f) * rowH - viewH * 0.5f;
    const float span = contentH - viewH;
    sv->stopMovement();
    sv->setVerticalNormalizedPosition(span > 0 ? 1 - std::clamp(offset / span, 0.f, 1.f) : 1);
    // Nothing to press in this call; a later one finds the row in view and returns its button.
    return nullptr;
}

} // namespace

// Looks at progress only, not at the screens, so it can be true while nextClaimPress returns null.
bool claimsWaiting() {
    return Achievements::anyClaimable() || DailyMissions::anyClaimable() || SeasonalEvent::claimable();
}

Button* nextClaimPress() {
    MainMenuController* menu = MainMenuController::instance();
    LoadingOverlay* overlay = LoadingOverlay::instance();
    if (!menu || MatchPhase::current().playing || !overlay || !overlay->dismissed) return nullptr;

    if (SeasonalPanel* s = SeasonalPanel::instance(); s && s->gameObject()->activeInHierarchy()) {
        // The prize's confirm button goes before the claim button, and the panel is closed only
        // when neither is live and no chest is opening.
        if (Button* ok = liveNamed(s->PanelTreasureHalloween.get(), "Panel/BtnOkHalloween")) return ok;
        if (Button* open = live(s->ButtonClaim.get())) return open;
        if (s->chestState == "in-time_open" || (s->PanelTreasureHalloween && s->PanelTreasureHalloween->activeSelf()))
            return nullptr; // the chest is opening
        // While a claim is still due the panel stays open and the bot waits.
        return SeasonalEvent::claimable() ? nullptr : liveNamed(s->gameObject(), "Panel/ClosePanelHalloween");
    }
    if (AchievementList* a = AchievementList::instance(); a && a->isOpen()) {
        const auto& table = MissionTable::get().achievements;
        // Rows and table entries are paired by index, so the shorter of the two sets the limit.
        for (size_t i = 0; i < a->rows.size() && i < table.size(); ++i)
            if (Achievements::state(table[i]) == RowState::Claimable) return inView(a, i);
        return liveNamed(a->gameObject(), "Panel/BtnBackAchievement");
    }
    if (MissionList* m = MissionList::instance(); m && m->isOpen()) {
        for (size_t i = 0; i < m->rows.size(); ++i)
            if (DailyMissions::state(static_cast<int>(i)) == RowState::Claimable) return live(m->rows[i].gold.get());
        return liveNamed(m->gameObject(), "Panel/BtnBackDailyQuest");
    }
    GameObject* bar = menu->PanelBtnMenu.get();
    if (!bar || !bar->activeInHierarchy()) return nullptr;
    // Another screen of the menu is up (a gift, the bonus, the shop...): its own bot finishes first.
    for (const Ref<GameObject>* other : {&menu->PanelSetting, &menu->PanelCharacter, &menu->PanelBossLadder, &menu->PanelShop,
                                         &menu->PanelOnlineGift, &menu->PanelDailyBonus, &menu->PopupSkip})
        if (GameObject* go = other->get(); go && go->activeInHierarchy() && go->transform()->localScale().x > 0.01f)
            return nullptr;
    // One screen at a time: after its back button is pressed, the next call here moves on to
    // whatever is still claimable.
    if (Achievements::anyClaimable()) return liveNamed(bar, "BtnAchievement");
    if (DailyMissions::anyClaimable()) return liveNamed(bar, "BtnNhiemvu");
    if (SeasonalEvent::claimable()) return liveNamed(bar, "BtnHalloween");
    return nullptr;
}

} // namespace game::content
