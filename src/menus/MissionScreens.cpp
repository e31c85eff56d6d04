/*
 * Shows achievements, daily missions, the seasonal chest and the claim badges in the menu, and
 * sends the player's claims to the progression code. The lists hold no progress of their own:
 * refresh reads the current values, turns them into row text through missionText and hands them to
 * drawRow, and a claim is followed by another refresh. The two lists are hidden by scale and stay
 * active, while the seasonal panel is switched on and off and redraws in onEnable. Its chest
 * changes look through delayed routines, and the reward is claimed only when the popup is
 * confirmed.
 */
#include "menus/MissionScreens.h"

#include <algorithm>
#include <string_view>
#include <cmath>

#include "menus/MainMenuController.h"
#include "menus/MenuLanguage.h"
#include "menus/MusicToggle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTween.h"
#include "progression/Missions.h"
#include "services/AdBridge.h"

namespace game {

namespace {

// Accepts an unassigned reference, and calls setActive only on a real change, so repeated
// refreshes do not switch objects again.
void setShown(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get(); g && g->activeSelf() != on) g->setActive(on);
}

// A list hidden by scale stays active, so its back key answers only while it is shown.
void setScaled(GameObject* go, bool on) {
    if (!go) return;
    go->transform()->setLocalScale({on ? 1.f : 0.f, on ? 1.f : 0.f, 1});
    if (BackHandler* back = go->getComponent<BackHandler>()) back->setEnabled(on);
}

// setScaled writes a scale of 0 or 1, so 0.5 separates the two. A list under an inactive parent
// counts as closed whatever its scale.
bool scaledIn(const GameObject* go) { return go && go->activeInHierarchy() && go->transform()->localScale().x > 0.5f; }

// The panel on a popup's shade pops in with it.
void playIn(GameObject* go) {
    if (!go) return;
    for (GameObject* g : {go, go->find("Panel")})
        if (g)
            for (UiTween* t : g->getComponents<UiTween>()) {
                // A tween that has already played is at its end, so it is rewound first; otherwise
                // a second opening would show no movement.
                t->resetToBeginning();
                t->playForward();
            }
}

void click() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}

// Opening a list: the button bar goes and the start button rests, as for every menu panel.
void leaveButtonBar() {
    MainMenuController* m = MainMenuController::instance();
    if (!m) return;
    setShown(m->PanelBtnMenu, false);
    if (Button* b = m->BoxBtnStart.get()) b->interactable = false;
}

// Back to the button bar after the placement's interstitial (at once without a bridge).
void backToMenu(const char* placement, Ref<GameObject> panel, bool byScale) {
    // The hide step may run after an interstitial, so it holds its own copy of the reference and
    // looks the panel up again when it runs.
    auto hide = [panel, byScale] {
        if (GameObject* p = panel.get()) {
            if (byScale) setScaled(p, false);
            else p->setActive(false);
        }
    };
    // The achievements hid the online gift's group, so it slides back in with the settings'.
    if (MainMenuController* m = MainMenuController::instance())
        m->backToHome(placement, hide, std::string_view(placement) == "achievementtohome");
    else hide();
}

void drawRow(const ProgressRowView& v, const std::string& text, int current, int target, bool clampCount,
             const char* separator, RowState state, int reward) {
    if (Text* t = v.description.get()) t->setText(text);
    // Clamping affects only the printed count: 12 of 10 reads "10 / 10" for a mission and "12/10"
    // for an achievement.
    const int shown = clampCount ? std::min(current, target) : current;
    if (Text* t = v.count.get()) t->setText(std::to_string(shown) + separator + std::to_string(target));
    // The bar stops at full in both lists, as 12 / 10 = 1.2 is cut to 1. A target of 0 or less
    // draws a full bar instead of dividing by zero.
    if (Image* f = v.fill.get()) f->fillAmount = target > 0 ? std::clamp(static_cast<float>(current) / target, 0.f, 1.f) : 1.f;
    setShown(v.grey, state == RowState::Grey);
    setShown(v.gold, state == RowState::Claimable);
    setShown(v.done, state == RowState::Done);
    if (Text* t = v.reward.get()) t->setText("+ " + std::to_string(reward));
}

} // namespace

std::string missionText(const std::string& field, int target) {
    MenuLanguage* lang = MenuLanguage::instance();
    // English stands in when the menu has no language component (a bare test scene).
    static const std::pair<const char*, const char*> english[] = {
        {"Uplevel", "Level up {0} times"},       {"Sohuunhanvat", "Own {0} archers"},
        {"ClearBacklist", "Clear {0} Blacklist stages"}, {"Playgame", "Finish {0} matches"},
        {"Useitem", "Use {0} item(s) in a match"}, {"Quayspin", "Spin the wheel {0} times"},
        {"WatchVideo", "Watch {0} video(s)"},      {"UseBuffHealth", "Use {0} health potion(s)"},
        {"Killenemies", "Defeat {0} enemies"},     {"Headshot", "Land {0} headshots"},
        {"Sharegame", "Share the game {0} time(s)"}, {"UseShield", "Use {0} shield(s)"},
        {"UseXuyengiap", "Fire {0} armour-piercing arrow(s)"}, {"UseRainbow", "Call {0} arrow shower(s)"},
        {"Upgradenhanvat", "Upgrade archers {0} time(s)"}, {"Perfect", "Win {0} match(es) without losing health"},
        {"ClearAll", "Complete all daily quests"},
    };
    std::string fmt;
    if (lang) {
        // Built on each call because it points into the current language component. A static table
        // like the English one would keep pointers into a component that may since have been
        // destroyed.
        const std::pair<const char*, const std::string*> fields[] = {
            {"Uplevel", &lang->LevelUp},         {"Sohuunhanvat", &lang->OwnArchers},
            {"ClearBacklist", &lang->ClearBossLadder}, {"Playgame", &lang->PlayGame},
            {"Useitem", &lang->UseItem},         {"Quayspin", &lang->SpinWheel},
            {"WatchVideo", &lang->WatchVideo},   {"UseBuffHealth", &lang->UseBuffHealth},
            {"Killenemies", &lang->KillEnemies}, {"Headshot", &lang->Headshot},
            {"Sharegame", &lang->ShareTheGame},  {"UseShield", &lang->UseShield},
            {"UseXuyengiap", &lang->UseArmourPiercing}, {"UseRainbow", &lang->UseRainbow},
            {"Upgradenhanvat", &lang->UpgradeArcher}, {"Perfect", &lang->Perfect},
            {"ClearAll", &lang->ClearAll},
        };
        for (auto [name, text] : fields)
            if (field == name) fmt = *text;
    }
    // A language component whose text is still empty also falls back to English, so "Killenemies"
    // with target 50 then reads "Defeat 50 enemies".
    if (fmt.empty())
        for (auto [name, text] : english)
            if (field == name) fmt = text;
    // Neither table knows the name, so the name itself becomes the row's text. An empty name from
    // textField ends here and gives an empty text.
    if (fmt.empty()) {
        Log::error("Error text at nameID={}", field);
        return field;
    }
    return MenuLanguage::format(fmt, target);
}

// ---- Achievements

void AchievementList::awake() {
    Engine::current().instances().set(this);
    DailyMissions::listenForNewDay();
}

// With no current engine there is no registry to leave, so the release is skipped.
void AchievementList::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

// These numbers belong to the achievement table and are not the mission kinds: 8 is
// "UseBuffHealth" here, while index 8 in MissionList is "ClearAll". A type without a case gives an
// empty name.
std::string AchievementList::textField(int type) {
    switch (type) {
    case 1: return "Uplevel";
    case 2: return "Sohuunhanvat";
    case 3: return "ClearBacklist";
    case 4: return "Playgame";
    case 5: return "Quayspin";
    case 6: return "WatchVideo";
    case 8: return "UseBuffHealth";
    case 9: return "Killenemies";
    case 10: return "Headshot";
    case 11: return "Sharegame";
    case 12: return "UseShield";
    case 13: return "UseXuyengiap";
    case 14: return "UseRainbow";
    case 15: return "Upgradenhanvat";
    default: return "";
    }
}

void AchievementList::refresh() {
    // Has to come before the loop, so the rows are drawn from the values it leaves behind.
    Achievements::catchUpArchersOwned();
    const auto& table = MissionTable::get().achievements;
    // Stops at the shorter of the two lists, so a missing view or a missing table row is never
    // indexed.
    for (size_t i = 0; i < rows.size() && i < table.size(); ++i) {
        const AchievementRow& row = table[i];
        const int target = Achievements::target(row);
        // The count is not clamped: 120 / 10 says how far past the tier the player is.
        drawRow(rows[i], missionText(textField(row.type), target), Achievements::progress(row), target, false, "/",
                Achievements::state(row), Achievements::reward(row));
    }
}

void AchievementList::claim(size_t row) {
    const auto& table = MissionTable::get().achievements;
    if (row >= table.size()) return;
    // A result of 0 means nothing was paid, and only the log line depends on it; the rows are
    // redrawn either way. The tier is read after the claim, so the log shows the new one.
    if (Achievements::claim(table[row]) > 0)
        Log::info("Achievement {} claimed; tier now {}", table[row].id, Achievements::tier(table[row]));
    refresh();
    click();
}

bool AchievementList::isOpen() const { return scaledIn(gameObject()); }

void AchievementList::open() {
    leaveButtonBar();
    setScaled(gameObject(), true);
    if (ScrollView* s = scroll.get()) s->setVerticalNormalizedPosition(1);
    playIn(gameObject());
    // Opening only changes the scale of an active object, so no enable hook can be relied on to
    // redraw the rows; it is done here.
    refresh();
    click();
}

void AchievementList::close() { backToMenu("achievementtohome", gameObject(), true); }

// ---- Daily missions

void MissionList::awake() {
    Engine::current().instances().set(this);
    DailyMissions::listenForNewDay();
}

void MissionList::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

std::string MissionList::textField(int kindIndex) {
    static const char* const fields[] = {"Uplevel",  "Playgame", "Useitem",  "Perfect",       "WatchVideo",
                                         "Headshot", "Sharegame", "Upgradenhanvat", "ClearAll"};
    // Indexes run from 0 to 8; anything else gives an empty name instead of reading past the
    // table.
    return kindIndex >= 0 && kindIndex < 9 ? fields[kindIndex] : "";
}

void MissionList::refresh() {
    for (size_t i = 0; i < rows.size() && i < size_t(DailyMissions::rows); ++i) {
        const int row = static_cast<int>(i);
        const int target = DailyMissions::target(row);
        const ProgressRowView& v = rows[i];
        drawRow(v, missionText(textField(DailyMissions::kindIndex(row)), target), DailyMissions::progress(row), target,
                true, " / ", DailyMissions::state(row), DailyMissions::reward(row));
        const bool coins = DailyMissions::paysCoins(row);
        // A finished row hides both currency icons and the reward text, leaving the done face.
        const bool done = DailyMissions::state(row) == RowState::Done;
        setShown(v.coinIcon, coins && !done);
        setShown(v.rubyIcon, !coins && !done);
        if (GameObject* r = v.reward.get() ? v.reward->gameObject() : nullptr)
            r->setActive(DailyMissions::state(row) != RowState::Done);
        const int type = DailyMissions::kind(row).type;
        static const char* const icons[] = {"Star", "Target", "Heart", "Shield", "Icon_Play", "Head", "Icon_Gift", "Bow", "Trophy"};
        // Types count from 1, so type 3 takes icons[2], "Heart". A type outside 1 to 9 keeps the
        // sprite already there.
        if (Image* icon = v.icon.get(); icon && type >= 1 && type <= 9) icon->sprite = icons[type - 1];
        // A row still to do shows its way there, or a plain grey face when there is none.
        const bool canGo = DailyMissions::state(row) == RowState::Grey && type != 7 && type != 9;
        // Must stay after drawRow, which shows the grey face for every Grey row. Here a Grey row
        // of type 2 swaps it for the go button, while types 7 and 9 keep it because goTo has no
        // destination for them.
        setShown(v.go, canGo);
        setShown(v.grey, DailyMissions::state(row) == RowState::Grey && !canGo);
    }
}

void MissionList::claim(size_t row) {
    if (row >= size_t(DailyMissions::rows)) return;
    if (DailyMissions::claim(static_cast<int>(row)) > 0) Log::info("Daily mission row {} claimed", row);
    refresh();
    click();
}

void MissionList::goTo(size_t row) {
    if (row >= size_t(DailyMissions::rows)) return;
    MainMenuController* m = MainMenuController::instance();
    if (!m) return;
    const int type = DailyMissions::kind(static_cast<int>(row)).type;
    click();
    switch (type) {
    case 1: case 2: case 3: case 4: case 6:
        // The list is hidden directly instead of through close, so this path asks for no
        // interstitial on the way to the match.
        setScaled(gameObject(), false);
        m->BtnStartGame();
        m->PlayGame();
        break;
    case 5:
        setScaled(gameObject(), false);
        // The list is already hidden and open took the button bar away, so if the shop does not
        // open the menu has to go back to its bar.
        if (!m->openShop(1)) m->BtnBackPanel();
        break;
    case 8:
        // The list is hidden only once the archer panel is known to exist; without one it stays
        // open and the player is not left with an empty menu.
        if (GameObject* p = m->PanelCharacter.get()) {
            setScaled(gameObject(), false);
            m->SetActivePanel(p->name());
            playIn(p);
        } else {
            Log::info("No archer panel in this scene; the mission's go button does nothing");
        }
        break;
    default: break; // sharing and the all-clear have nowhere to go
    }
}

bool MissionList::isOpen() const { return scaledIn(gameObject()); }

void MissionList::open() {
    leaveButtonBar();
    setScaled(gameObject(), true);
    playIn(gameObject());
    refresh();
    click();
}

void MissionList::close() { backToMenu("backtohome", gameObject(), true); }

// ---- Seasonal panel

void SeasonalPanel::awake() {
    Engine::current().instances().set(this);
    DailyMissions::listenForNewDay();
}

void SeasonalPanel::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

void SeasonalPanel::onEnable() {
    // A reward popup left open when the panel was switched off would otherwise show again with it.
    setShown(PanelTreasureHalloween, false);
    refresh();
}

void SeasonalPanel::showChest(const std::string& state) {
    chestState = state;
    // Two of the states use the open chest and all others the closed one. Only "in-time" plays the
    // closed chest's tweens; any other state puts them back to their start.
    const bool open = state == "open_idle" || state == "in-time_open";
    setShown(chestClosed, !open);
    setShown(chestOpen, open);
    if (GameObject* c = chestClosed.get())
        for (UiTween* t : c->getComponents<UiTween>()) {
            if (state == "in-time") t->playForward();
            else t->resetToBeginning();
        }
}

// The state is taken by value because the routine outlives the call that started it; a reference
// to the caller's temporary string would dangle after the wait.
Routine SeasonalPanel::chestLater(std::string state, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    showChest(state);
}

void SeasonalPanel::refresh() {
    const float lanterns = SeasonalEvent::lanterns();
    const int next = SeasonalEvent::nextMilestone();
    if (Text* t = LabelCurrentSL.get()) t->setText(std::to_string(static_cast<long long>(std::nearbyint(lanterns))));
    for (size_t i = 0; i < Mocqua.size(); ++i) {
        // Milestones below the next one are taken: with next = 2, markers 0 and 1 show as taken
        // and the rest as open.
        const bool taken = static_cast<int>(i) < next;
        setShown(Mocqua[i].taken, taken);
        setShown(Mocqua[i].open, !taken);
    }
    const bool all = SeasonalEvent::allTaken();
    const bool ready = SeasonalEvent::claimable();
    setShown(ButtonClaim, ready);
    setShown(Effect, ready);
    // Drops a chest change still waiting from an earlier call, so it cannot overwrite the new one.
    // It also cancels a pending treasureLater, so a refresh during the opening stops the popup
    // from appearing.
    stopAllRoutines();
    // Having taken all milestones is tested first and wins over a claimable chest.
    startRoutine(chestLater(all ? "open_idle" : ready ? "in-time" : "idle", 0.1f));
    fill = SeasonalEvent::fill(lanterns, next);
    if (Image* f = CurrentTiendo.get()) f->fillAmount = fill;
}

void SeasonalPanel::BtnClaim() {
    // Starts the opening only; nothing is paid until BtnOkHalloween. The chest opens at once,
    // settles into "open_idle" after 1.6 seconds, and the popup follows at 1.8.
    if (!SeasonalEvent::claimable()) return;
    showChest("in-time_open");
    // Has to precede both starts below, or it would cancel them as well.
    stopAllRoutines();
    startRoutine(chestLater("open_idle", 1.6f));
    startRoutine(treasureLater());
    // The milestone stays claimable until the popup is confirmed, so the button is hidden by hand
    // to prevent a second press. Calling refresh here would show it again and stop both routines.
    setShown(ButtonClaim, false);
    setShown(Effect, false);
    click();
}

Routine SeasonalPanel::treasureLater() {
    co_await WaitForSecondsRealtime(1.8f);
    GameObject* panel = PanelTreasureHalloween.get();
    if (!panel) co_return;
    // The claim has not happened yet, so the next milestone is still the chest being opened and
    // selects its reward display. Claiming before this point would show the following chest's
    // reward.
    const int next = SeasonalEvent::nextMilestone();
    for (size_t i = 0; i < QuaMoc.size(); ++i) setShown(QuaMoc[i], static_cast<int>(i) == next);
    panel->setActive(true);
    playIn(panel);
}

void SeasonalPanel::BtnOkHalloween() {
    // A successful claim moves the next milestone on by one, so the chest just opened is one below
    // it.
    if (SeasonalEvent::claim()) Log::info("Seasonal chest {} opened", SeasonalEvent::nextMilestone() - 1);
    setShown(PanelTreasureHalloween, false);
    if (MainMenuController* m = MainMenuController::instance()) {
        // The menu's counters follow the wallet; the burst shows the coins arriving.
        m->payCoins(0);
    }
    refresh();
    click();
}

void SeasonalPanel::ClosePanelHalloween() {
    // The callback holds a reference to the panel and not the component itself, because the panel
    // may be gone by the time the interstitial ends.
    Ref<GameObject> self = gameObject();
    auto done = [self] {
        if (GameObject* p = self.get()) p->setActive(false);
        if (MainMenuController* m = MainMenuController::instance()) m->BtnBackPanel();
    };
    if (AdBridge* bridge = AdBridge::instance()) bridge->ShowInterstitial("backtohome", done);
    else done();
}

// ---- Badges

void MissionBadges::start() { refresh(); }

void MissionBadges::update() {
    // Unscaled time keeps the badges updating while the game's time scale is zero. The wait starts
    // at 0, so the first update refreshes too.
    wait_ -= Time::unscaledDeltaTime();
    if (wait_ > 0) return;
    wait_ = 0.5f; // the store is read twice a second, not every frame
    refresh();
}

void MissionBadges::refresh() {
    setShown(NotiAchievement, Achievements::anyClaimable());
    setShown(NotiDailyQuest, DailyMissions::anyClaimable());
    setShown(NotiSeasonal, SeasonalEvent::claimable());
}

} // namespace game
