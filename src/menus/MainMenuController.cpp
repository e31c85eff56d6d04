/*
 * Runs the menu laid over the battlefield and the hand-over from menu to match inside one scene.
 * Pressing start opens the mode panel, and a mode press passes through an interstitial into
 * PlayGame, which readies the match and hides the menu root. The playing flag in MatchPhase
 * separates the two states: start() clears it, PlayGame sets it, and the mode callback and focus
 * handler test it. Ad, rating, sharing and community page work waits in callbacks that hold a Ref
 * to the menu and run at once when there is no bridge. Player choices persist in Prefs.
 */
#include "menus/MainMenuController.h"

#include <string>
#include <vector>

#include "combat/MatchState.h"
#include "menus/MenuLanguage.h"
#include "menus/MusicToggle.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTween.h"
#include "util/PositionAnimGroup.h"
#include "match/CountupController.h"
#include "match/MatchHud.h"
#include "match/MatchController.h"
#include "match/GuideControllers.h"
#include "match/Tutorial.h"
#include "combat/StickmanArcherCharacter.h"
#include "opponents/WaveSpawner.h"
#include "opponents/CoinBurst.h"
#include "platform/time/Time.h"
#include "services/AdBridge.h"
#include "services/ConnectivityWatch.h"
#include "services/LevelUp.h"
#include "services/ScreenTexts.h"
#include "services/LoadingOverlay.h"
#include "platform/core/Scene.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Wallet.h"
#include "util/MatchPhase.h"
#include "util/StopTimeRegister.h"

namespace game {

namespace {

// An empty reference is skipped here and in setScaled, so a scene may leave a panel out without
// its callers checking.
void setShown(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}
// Hides by scaling x and y to zero and leaves the active flag alone. The two ways of hiding are
// independent: a panel folded here stays invisible after setActive(true) until its scale is
// restored.
void setScaled(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->transform()->setLocalScale({on ? 1.f : 0.f, on ? 1.f : 0.f, 1});
}
// Panel tweens restart from their beginning, as the panel slides in each time it opens.
void playIn(GameObject* go) {
    if (!go) return;
    for (UiTween* t : go->getComponents<UiTween>()) {
        // Rewinding comes first because a tween left at its end by the last opening would have
        // nothing to play forward.
        t->resetToBeginning();
        t->playForward();
    }
}
} // namespace

bool MainMenuController::checkRate() { return Prefs::getInt(rateKey, 0) == 1; }
void MainMenuController::setCheckRate(bool rated) {
    Prefs::setInt(rateKey, rated ? 1 : 0);
    Prefs::save();
}

bool MainMenuController::logsLevelEvent(int level) { return LevelUp::logsLevelEvent(level); }

// Ten coins per level, held between 200 and 1000: level 5 gives 50 and is raised to 200, level 37
// gives 370, and level 100 or more gives 1000.
float MainMenuController::coinAdsFor(float level) { return mathf::clamp(level * 10.f, 200.f, 1000.f); }

MainMenuController* MainMenuController::instance() { return instanceOf<MainMenuController>(); }

void MainMenuController::awake() {
    InstanceRegistry& instances = Engine::current().instances();
    // MenuLink is claimed only by a menu that won the first claim, so both lookups lead to the
    // same object.
    if (instances.claim(this)) instances.claim<MenuLink>(this);
    timeStopToken_ = StopTimeSignal::current().panelOpened.add([self = Ref<MainMenuController>(this)] {
        if (MainMenuController* m = self.get())
            if (TweenPosition* bg = m->backgroundSlide.get()) bg->playReverse();
    });
    // Done in awake so that a level is stored before start() reads it for the video reward and the
    // labels.
    PlayerLevel::storeFirstLevelIfUnset();
}

// The engine is looked up again for each step because destruction can come when it is already
// gone; the step is then skipped. A zero language or back-key token means start() or PlayGame
// never registered that handler.
void MainMenuController::onDestroy() {
    if (languageToken_)
        if (Engine::currentOrNull()) ScreenTexts::get().languageChanged.remove(languageToken_);
    if (Engine* e = Engine::currentOrNull()) e->system<StopTimeSignal>().panelOpened.remove(timeStopToken_);
    if (backToken_)
        if (Engine* e = Engine::currentOrNull()) e->system<BackKeyRoute>().pop(backToken_);
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        e->instances().release<MenuLink>(this);
    }
}

// Goes through the same two handlers as the player's own presses, interstitial included. A scene
// without a tutorial starts nothing.
void MainMenuController::startTutorialMatch() {
    Tutorial* tut = Tutorial::instance();
    if (!tut) return;
    BtnStartGame();
    BtnNormalMode();
    tut->startHint(0);
}

// Only hides the popup. Amounts parked by AddCoinsAndRubies stay pending until HidePopup pays
// them.
void MainMenuController::hideShopPopup() {
    if (GameObject* p = PopupShop.get()) p->setActive(false);
}

void MainMenuController::start() {
    // Read once per start: the label below and videoCoinReward() share this value, and a level
    // gained later does not change it until start() runs again.
    VideoCoins = coinAdsFor(PlayerLevel::get());
    if (Text* t = LabelVideoCoins.get()) t->setText("+" + mathf::formatWhole(VideoCoins));
    // Must be cleared when the menu comes up, since the callback in startMode refuses to begin a
    // match while the flag is set.
    MatchPhase::current().playing = false;
    showLevel();
    // This handler captures the bare pointer, not a Ref, so the removal in onDestroy is what keeps
    // it from running on a destroyed menu.
    if (!languageToken_) languageToken_ = ScreenTexts::get().languageChanged.add([this] { showLevel(); });
    setShown(PanelYoutube, false);
    // The panel is hidden first and the rule may then show it; once the subscription key is no
    // longer 0 the rule is not asked here.
    if (Prefs::getInt(AdBridge::subscribeYtbStateKey, 0) == 0) videoPanelRule();
    if (GameObject* flags = LanguageFlags.get()) {
        // Flags are matched by object name: language 2 shows the child named "2", and a stored
        // number without such a child leaves every flag off.
        const std::string flag = std::to_string(Prefs::getInt(MenuLanguage::languageKey, 0));
        const std::vector<GameObject*> children = flags->children();
        for (GameObject* child : children) child->setActive(child->name() == flag);
    }
    if (LoadingOverlay* overlay = LoadingOverlay::instance(); overlay && overlay->dismissed)
        startRoutine(checkNextgame());
    ChangePlayer(Prefs::getInt(changePlayerKey, 0));
    ShowSpinTicketBadge();
    ChangeBG();
    showCommunity(fbKey, ButtonFB, RewardFB);
    showCommunity(instaKey, ButtonInsta, RewardInsta);
    // Slot 0 holds the panel for a paid rating, slot 1 the one without pay. An empty slot leaves
    // PanelRate and RateReward as they were.
    const size_t rate = AdBridge::IsRewardRateGame() ? 0 : 1;
    if (PanelsRate[rate]) {
        PanelRate = PanelsRate[rate];
        RateReward = RateRewards[rate];
    }
    setScaled(InMatchUI, false);
    // The chosen archer stands on the field under the menu; the match takes this same figure.
    if (MatchController* psc = MatchController::instance(); psc && !psc->player) {
        psc->generatePlayer();
        MatchState::current().scoring = false;
    }
}

void MainMenuController::showLevel() {
    const std::string level = mathf::formatWhole(PlayerLevel::get());
    if (Text* t = LabelPlayerLevel.get()) t->setText(ScreenTexts::get().format("MenuLevelShort", {level}));
    if (Text* t = LabelLevel.get()) t->setText(ScreenTexts::get().format("MenuLevelLine", {level}));
}

void MainMenuController::clickSound() {
    if (MusicToggle* s = MusicToggle::instance()) s->PlaySoundButton();
}

// Continues straight into the next match when a reload asked for it, behind the overlay's mask;
// otherwise just removes the mask.
Routine MainMenuController::checkNextgame() {
    LoadingOverlay* overlay = LoadingOverlay::instance();
    TweenAlpha* mask = overlay ? overlay->transitionMask.get() : nullptr;
    if (!MatchState::current().startNextAtOnce) {
        if (mask) mask->gameObject()->setActive(false);
        co_return;
    }
    // The request is used up before the first wait, so a later load of the menu does not start
    // another match by itself.
    MatchState::current().startNextAtOnce = false;
    if (mask) {
        mask->gameObject()->setActive(true);
        // Jumps to the end of the fade so the mask covers the menu at once; playReverse below
        // later uncovers the match.
        mask->sample(1);
    }
    co_await WaitForSeconds(0.2f);
    // Called for what it hides. PlayGame then follows directly, so there is no mode choice and no
    // interstitial, and the mode set earlier stays in force.
    BtnStartGame();
    PlayGame();
    co_await WaitForSeconds(0.2f);
    // Looked up afresh, as the overlay or its mask may have gone during the waits.
    if (LoadingOverlay* o = LoadingOverlay::instance())
        if (TweenAlpha* m = o->transitionMask.get()) m->playReverse();
}

// Compares the scene objects' own names, so renaming an object breaks its switch. A name that
// matches none of the listed panels turns them all off.
void MainMenuController::SetActivePanel(const std::string& name) {
    for (const Ref<GameObject>* p : {&PanelBtnMenu, &PanelSetting, &PanelCharacter, &PanelBossLadder, &PanelShop,
                                      &PanelOnlineGift, &PanelGameMode})
        if (GameObject* g = p->get()) g->setActive(g->name() == name);
    // The gift box stands among the bar's buttons: it leaves and comes back with them.
    setScaled(GroupOnlineGift, name == "PanelBtnMenu");
}

bool MainMenuController::openShop(int tab) {
    GameObject* shop = PanelShop.get();
    if (!shop) {
        Log::info("No shop panel in this scene; the shop shortcut does nothing");
        return false;
    }
    // Set before the panel is activated, because the panel reads it to choose its tab.
    shopTab = tab;
    SetActivePanel(shop->name());
    setScaled(GroupOnlineGift, false);
    // Folded as well as deactivated, so a path that brings the bar back has to restore its scale
    // too.
    setScaled(PanelBtnMenu, false);
    if (Button* b = BoxBtnStart.get()) b->interactable = false;
    playIn(shop);
    return true;
}

// Only leaves the menu for the mode panel; no part of the match begins here. The start button
// stays locked until the way back or the return animation unlocks it.
void MainMenuController::BtnStartGame() {
    setScaled(RubyPill, false);
    SetActivePanel("PanelGameMode");
    setScaled(PanelMission, false);
    setScaled(PanelAchievement, false);
    if (Button* b = BoxBtnStart.get()) b->interactable = false;
    if (TweenPosition* bg = backgroundSlide.get()) bg->playReverse();
    setShown(PanelBtnMenu, false);
    setShown(PanelOnlineGift, false);
    // SetActivePanel restores only this group's scale. After this deactivation it takes animButton
    // to make the group active again.
    setShown(GroupOnlineGift, false);
    for (const Ref<GameObject>& m : previews) setShown(m, false);
    playIn(PanelGameMode.get());
    clickSound();
}

void MainMenuController::BtnNormalMode() { startMode(0, "playnormal"); }

void MainMenuController::BtnChallengeMode() { startMode(1, "playchallenge"); }

void MainMenuController::startMode(int mode, const char* placement) {
    auto go = [self = Ref<MainMenuController>(this), mode] {
        MainMenuController* m = self.get();
        // Two mode presses can both be waiting on an ad. The first callback to return starts the
        // match; the second finds the flag set and changes neither the mode nor the match.
        if (!m || MatchPhase::current().playing) return;
        MatchMode::set(mode);
        m->PlayGame();
    };
    if (AdBridge* bridge = AdBridge::instance()) bridge->ShowInterstitial(placement, go);
    else go();
}

// Ends the menu and begins the match. With the tutorial unfinished there is no match clock and no
// waves, just a single enemy.
void MainMenuController::PlayGame() {
    setShown(PanelGameMode, false);
    WaveSpawner* spawner = WaveSpawner::instance();
    if (TutorialProgress::finished()) {
        MatchState::current().clockSeconds = 0;
        // The old routine has to stop first: two clocks running together would add two seconds for
        // each one that passes.
        stopRoutine(matchClockHandle);
        matchClockHandle = startRoutine(matchClock());
        if (spawner) spawner->startWaves();
    } else if (spawner) {
        spawner->spawnStickarcher(); // the tutorial's first enemy
    }
    if (MatchController* psc = MatchController::instance()) psc->generatePlayer();
    AimingGuideController::enablePlayerGuide();
    setScaled(InMatchUI, true);
    for (CountupController* clock : GameObject::findObjectsOfType<CountupController>()) clock->resetTime(0);
    // In a match the back key pauses and resumes instead of quitting from under the player.
    if (!backToken_) backToken_ = BackKeyRoute::get().push([self = Ref<MainMenuController>(this)] {
        if (MainMenuController* m = self.get()) m->togglePause();
    });
    // Set after the figures, HUD and back key are ready. Until then a lost focus does not open the
    // pause screen.
    MatchPhase::current().playing = true;
    setShown(MenuBG, false);
    setShown(MenuRoot, false);
    if (Tutorial* tut = Tutorial::instance()) setShown(tut->PanelTutorial, false);
    if (PlayerLevel::get() > 1) {
        stopRoutine(tipHandle);
        tipHandle = startRoutine(tipRoutine());
    }
    if (AdBridge* bridge = AdBridge::instance())
        bridge->LogLevelStartWithParameter(static_cast<int>(PlayerLevel::get()));
}

// Waits in scaled time, so the clock stands still while the pause screen holds the time scale at
// 0. The loop has no end of its own and runs until it is stopped.
Routine MainMenuController::matchClock() {
    for (;;) {
        co_await WaitForSeconds(1);
        ++MatchState::current().clockSeconds;
    }
}

void MainMenuController::onApplicationFocus(bool focused) {
    // Works one way only: regaining focus leaves the pause screen open for the player to close. An
    // already open one is not touched.
    if (focused || !MatchPhase::current().playing) return;
    GameObject* pause = pauseMenu.get();
    if (!pause || pause->activeSelf()) return;
    pause->setActive(true);
    Time::setTimeScale(0);
}

void MainMenuController::togglePause() {
    GameObject* pause = pauseMenu.get();
    if (!pause) return;
    // The panel's own active flag is the pause state, so the time scale always follows what is on
    // screen, whoever opened it.
    const bool open = !pause->activeSelf();
    pause->setActive(open);
    Time::setTimeScale(open ? 0.f : 1.f);
}

// Each round shows a tip for 3 seconds and hides it for half a second, in which the text may
// change. The label is fetched again after each wait, and the routine ends if it has gone.
Routine MainMenuController::tipRoutine() {
    for (;;) {
        co_await WaitForSeconds(3);
        Text* tip = TipText.get();
        if (tip) tip->gameObject()->setActive(false);
        co_await WaitForSeconds(0.5f);
        tip = TipText.get();
        if (!tip) co_return;
        tip->gameObject()->setActive(true);
        const int pick = Random::global().range(1, 7); // the sixth keeps the current text
        if (pick <= 5) tip->setText(ScreenTexts::of(tips[static_cast<size_t>(pick - 1)]));
    }
}

// An ID outside the name table keeps the previous name, and one without a preview hides them all:
// -1 leaves the old name on the label and no figure shown.
void MainMenuController::ChangePlayer(int ID) {
    if (ID >= 0 && ID < static_cast<int>(archerNames.size())) archerName = archerNames[static_cast<size_t>(ID)];
    for (size_t i = 0; i < previews.size(); ++i) setShown(previews[i], static_cast<int>(i) == ID);
    if (Text* t = LabelArcherName.get()) t->setText(archerName);
}

void MainMenuController::HideAllMenu() {
    SetActivePanel("PanelBtnMenu");
    ChangePlayer(Prefs::getInt(changePlayerKey, 0));
}

// Saves the raised level at once but refreshes neither the level labels nor VideoCoins; start()
// does that.
void MainMenuController::levelUp() {
    LevelUp::raise();
    Prefs::save();
}

void MainMenuController::enableBoxBtnStart() {
    if (Button* b = BoxBtnStart.get()) b->interactable = true;
}

Routine MainMenuController::enableStartLater() {
    // Real time, so the button unlocks even at time scale 0. The delay keeps it dead while the bar
    // slides in.
    co_await WaitForSecondsRealtime(0.5f);
    enableBoxBtnStart();
}

void MainMenuController::BtnSetting() {
    SetActivePanel("PanelSetting");
    if (TweenPosition* bg = backgroundSlide.get()) bg->playReverse();
    playIn(PanelSetting.get());
    clickSound();
}

void MainMenuController::BtnBackPanel() {
    SetActivePanel("PanelBtnMenu");
    // Goes back to the stored archer, which drops a figure that was only being previewed and
    // brings back the one BtnStartGame hid.
    ChangePlayer(Prefs::getInt(changePlayerKey, 0));
    setScaled(RubyPill, true);
    if (TweenPosition* bg = backgroundSlide.get()) bg->playForward();
    playIn(PanelBtnMenu.get());
    startRoutine(enableStartLater());
    clickSound();
}

void MainMenuController::backToHome(const std::string& placement, std::function<void()> closePanel, bool onlineGiftToo) {
    auto done = [self = Ref<MainMenuController>(this), closePanel = std::move(closePanel), onlineGiftToo] {
        MainMenuController* m = self.get();
        // If the menu was destroyed while the ad was up, the whole return is dropped, closePanel
        // included.
        if (!m) return;
        if (closePanel) closePanel();
        m->BtnBackPanel();
        m->replayGroupTweens(onlineGiftToo);
    };
    if (AdBridge* bridge = AdBridge::instance()) bridge->ShowInterstitial(placement, done);
    else done();
}

void MainMenuController::replayGroupTweens(bool onlineGiftToo) {
    std::vector<GameObject*> groups{GroupSetting.get()};
    if (onlineGiftToo) groups.push_back(GroupOnlineGift.get());
    for (GameObject* g : groups) {
        if (!g) continue;
        for (UiTween* t : g->getComponents<UiTween>()) t->restart();
        if (auto* group = g->getComponent<PositionAnimGroup>()) group->StartTween();
    }
}

void MainMenuController::BtnLanguage() {
    const int32_t stored = Prefs::getInt(MenuLanguage::languageKey, 0);
    // The cycle's length comes from the document table: with four entries, 3 steps to (3 + 1) % 4
    // = 0. A further language also needs a flag child named after its number.
    const auto languages = static_cast<int32_t>(MenuLanguage::documents.size());
    if (stored >= 0 && stored < languages) {
        const int32_t next = (stored + 1) % languages;
        Prefs::setInt(MenuLanguage::languageKey, next);
        Prefs::save();
        if (GameObject* flags = LanguageFlags.get()) {
            const std::string flag = std::to_string(next);
            // A copy: turning a flag on runs its hooks, which may add children.
            const std::vector<GameObject*> children = flags->children();
            for (GameObject* child : children) child->setActive(child->name() == flag);
        }
    }
    if (auto* texts = MenuLanguage::instance()) texts->ChangeLanguage();
    clickSound();
}

void MainMenuController::ShowRatePanel() {
    if (checkRate()) return;
    // The label is built from this field and rated() pays from it, so the promised and paid
    // amounts agree.
    RateCoins = 500;
    setShown(PanelRate, true);
    if (Text* t = RateReward.get()) t->setText(std::to_string(RateCoins) + " Coins");
}

void MainMenuController::offerRating() {
    // At the end of a match the menu is hidden: the panel comes up on the menu's canvas itself,
    // above the result screen.
    GameObject* rate = PanelRate.get();
    GameObject* menu = MenuRoot.get();
    // Moves the panel only while it still hangs under the hidden menu root. On a later call it is
    // already on the canvas and is simply shown.
    if (rate && menu && !menu->activeInHierarchy() && rate->parent() == menu)
        if (GameObject* canvas = menu->parent()) {
            rate->setParent(canvas, false);
            rate->setAsLastSibling();
        }
    ShowRatePanel();
}

void MainMenuController::CloseRateUs() { setShown(PanelRate, false); }

void MainMenuController::rated(bool withCoins) {
    auto done = [self = Ref<MainMenuController>(this), withCoins] {
        MainMenuController* m = self.get();
        if (!m) return;
        m->clickSound();
        m->CloseRateUs();
        // A second press while the review was up must not pay twice.
        const bool first = !checkRate();
        // Has to follow the read above, or `first` would always be false. The unpaid button sets
        // the mark too, so no coins can be claimed after it.
        setCheckRate(true);
        if (withCoins && first) m->payCoins(m->RateCoins);
    };
    if (AdBridge* bridge = AdBridge::instance()) bridge->RateGame(done);
    else done();
}

void MainMenuController::HidePanelRate() { rated(false); }
void MainMenuController::HidePanelRateWithCoin() { rated(true); }

void MainMenuController::BtnShare() {
    auto done = [self = Ref<MainMenuController>(this)] {
        // Shares count only once the tutorial is finished. They count even if the menu has gone by
        // then; just the click needs it.
        if (TutorialProgress::finished()) {
            Counters::raise(Counter::DailyShares);
            Counters::raise(Counter::AchievementShares);
        }
        if (MainMenuController* m = self.get()) m->clickSound();
    };
    if (AdBridge* bridge = AdBridge::instance()) bridge->ShareGame(done);
    else done();
}

// Shows exactly one of the two: the plain page button after a visit, the reward tag before it.
void MainMenuController::showCommunity(const std::string& key, const Ref<GameObject>& page, const Ref<GameObject>& reward) {
    const bool visited = Prefs::getInt(key, 0) == 1;
    setShown(page, visited);
    setShown(reward, !visited);
}

void MainMenuController::openCommunity(bool instagram) {
    auto done = [self = Ref<MainMenuController>(this), instagram] {
        MainMenuController* m = self.get();
        if (!m) return;
        const std::string& key = instagram ? instaKey : fbKey;
        // Checked here, not at the press: two presses before the page returns pay once.
        if (Prefs::getInt(key, 0) != 0) return;
        Prefs::setInt(key, 1);
        Prefs::save();
        if (instagram) m->showCommunity(key, m->ButtonInsta, m->RewardInsta);
        else m->showCommunity(key, m->ButtonFB, m->RewardFB);
        // With a popup hook set, the wallet is not touched here; the hook receives the amount and
        // takes over from there.
        if (m->showRewardPopup) m->showRewardPopup(communityReward);
        else m->payCoins(communityReward);
    };
    AdBridge* bridge = AdBridge::instance();
    if (!bridge) done();
    else if (instagram) bridge->ShowInstagram(done);
    else bridge->ShowFacebook(done);
    clickSound();
}

void MainMenuController::BtnFB() { openCommunity(false); }
void MainMenuController::BtnInsta() { openCommunity(true); }

// State 2 decides by level, state 1 by time, and 0 hides the panel. Any other state, being offline
// or having no bridge leaves the panel as it is.
void MainMenuController::videoPanelRule() {
    ConnectivityWatch* net = ConnectivityWatch::instance();
    AdBridge* bridge = AdBridge::instance();
    if (!net || !net->isOnline || !bridge) return;
    switch (bridge->stateYoutube) {
    case 2: {
        const int every = bridge->levelRateShowYoutube;
        // Guards the remainder below, since a zero divisor would be undefined.
        if (every <= 0) {
            Log::info("levelRateShowYoutube is {}; the video channel panel stays hidden", every);
            return;
        }
        // With a step of 5, levels 5 and 10 show the panel, while level 7 leaves it unchanged.
        if (static_cast<int>(PlayerLevel::get()) % every == 0) setShown(PanelYoutube, true);
        break;
    }
    case 1:
        if (bridge->canShowYTWithTime()) setShown(PanelYoutube, true);
        break;
    case 0: setShown(PanelYoutube, false); break;
    default: break;
    }
}

void MainMenuController::ClosePanelYoutube() {
    setShown(PanelYoutube, false);
    if (AdBridge* bridge = AdBridge::instance()) bridge->startTimeShowYoutube = Time::time();
    clickSound();
}

// Pays only from the bridge's callback. Unlike the community pages, a missing bridge means no
// reward.
void MainMenuController::SubscribeYoutubeReward() {
    AdBridge* bridge = AdBridge::instance();
    if (!bridge) {
        Log::info("No ad bridge: the video channel cannot open");
        return;
    }
    bridge->SubscribeYtb([self = Ref<MainMenuController>(this)] {
        MainMenuController* m = self.get();
        if (!m) return;
        m->payCoins(videoChannelReward);
        setShown(m->PanelYoutube, false);
    });
    clickSound();
}

// Opens the channel without passing a callback, so nothing is paid from here.
void MainMenuController::BtnYT() {
    if (AdBridge* bridge = AdBridge::instance()) bridge->SubscribeYtb();
    else Log::info("No ad bridge: the video channel cannot open");
    clickSound();
}

void MainMenuController::payCoins(int coins) {
    // The wallet comes first because the burst is decoration and quietly does nothing when its
    // host, icon or template is missing.
    Wallet::get().addCoins(coins);
    burst("CollectedCoin", CoinIcon.get());
}

void MainMenuController::burst(const char* templateName, Transform* to) {
    GameObject* host = BurstHost.get();
    Engine* engine = Engine::currentOrNull();
    if (!host || !to || !engine || !Templates::has(templateName)) return;
    GameObject* tpl = engine->templates().get(templateName);
    if (!tpl) return;
    GameObject* b = instantiate(tpl, host, false);
    Transform* from = BurstFrom.get();
    auto* fly = b->getComponent<CoinBurst>();
    // A template need not carry the flight component; it is added to the copy, not to the
    // template.
    if (!fly) fly = b->addComponent<CoinBurst>();
    // Without a start point the burst sets off from where the copy was placed.
    fly->flyTo(b->transform(), from ? from : b->transform(), to, 1.2f, 0.4f, 0.4f, true);
}

// Opens the board with no page chosen; showSkillPage then shows one page and hides the others.
void MainMenuController::ShowSkillBoard() {
    setShown(SkillBoard, true);
    for (const Ref<GameObject>& p : SkillPages) setShown(p, false);
    clickSound();
}

void MainMenuController::showSkillPage(int page) {
    setShown(SkillBoard, true);
    for (size_t i = 0; i < SkillPages.size(); ++i) setShown(SkillPages[i], static_cast<int>(i) == page);
    clickSound();
}

void MainMenuController::HideSkillBoard() {
    setShown(SkillBoard, false);
    for (const Ref<GameObject>& p : SkillPages) setShown(p, false);
    clickSound();
}

int MainMenuController::ticketCount() { return Prefs::getInt(ticketKey, 0); }

void MainMenuController::ShowSpinTicketBadge() { setShown(SpinTicketBadge, ticketCount() > 0); }

void MainMenuController::ChangeBG() {
    if (Backgrounds.empty()) return;
    int id = Prefs::getInt(choosingBGKey, 0);
    if (id < 0 || id >= static_cast<int>(Backgrounds.size())) {
        Log::info("Unknown background ID {}; the first background is shown", id);
        // Only the local value is corrected; the stored ID stays as it was.
        id = 0;
    }
    for (size_t i = 0; i < Backgrounds.size(); ++i) setShown(Backgrounds[i], static_cast<int>(i) == id);
}

void MainMenuController::PlayButtonsReturn() { startRoutine(animButton()); }

// Brings the menu back in three steps of half a second: the corner groups, then the button bar,
// then the start button, unlocked 1.5 seconds after the call. Real time keeps it going at time
// scale 0.
Routine MainMenuController::animButton() {
    // The list holds Refs, not raw pointers, so an object destroyed during the waits is skipped.
    std::vector<Ref<GameObject>> group = {GroupSetting, GroupOnlineGift};
    for (size_t i = 0; i < CoinBarButtons.size() && i < 2; ++i) group.push_back(CoinBarButtons[i]);
    // When the next match is about to start by itself, the groups are not hidden first.
    if (!MatchState::current().startNextAtOnce)
        for (const Ref<GameObject>& g : group) setShown(g, false);
    co_await WaitForSecondsRealtime(0.5f);
    for (const Ref<GameObject>& g : group) setShown(g, true);
    if (TweenPosition* bg = backgroundSlide.get()) bg->playForward();
    for (const Ref<GameObject>& g : group)
        if (GameObject* go = g.get())
            for (TweenPosition* t : go->getComponents<TweenPosition>()) {
                t->resetToBeginning();
                t->playForward();
            }
    co_await WaitForSecondsRealtime(0.5f);
    if (GameObject* bar = PanelBtnMenu.get())
        for (TweenScale* t : bar->getComponents<TweenScale>()) {
            t->resetToBeginning();
            t->playForward();
        }
    co_await WaitForSecondsRealtime(0.5f);
    enableBoxBtnStart();
}

// The popup serves two panels; SkipOnlineGift tells which of them closes along with it.
void MainMenuController::CloseSkipPopup() {
    setShown(PopupSkip, false);
    setShown(SkipOnlineGift ? PanelOnlineGift : PanelDailyBonus, false);
    clickSound();
}

void MainMenuController::ShowPopup(int ID) {
    GameObject* popup = PopupShop.get();
    if (!popup) return;
    popup->setActive(true);
    const std::vector<GameObject*> icons = popup->children();
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i]->name().rfind("Icon", 0) == 0) icons[i]->setActive(icons[i]->name() == "Icon" + std::to_string(ID));
}

// Parks the amounts for HidePopup to pay. A second call replaces them: (100, 0) followed by (50,
// 2) pays 50 coins and 2 rubies.
void MainMenuController::AddCoinsAndRubies(int coinAmount, int rubyAmount) {
    CoinsToAdd = coinAmount;
    RubiesToAdd = rubyAmount;
}

void MainMenuController::HidePopup() {
    setShown(PopupShop, false);
    if (CoinsToAdd > 0) Wallet::get().addCoins(CoinsToAdd);
    if (RubiesToAdd > 0) Wallet::get().addRubies(RubiesToAdd);
    // Cleared after paying, so closing the popup again pays nothing.
    CoinsToAdd = 0;
    RubiesToAdd = 0;
}

void MainMenuController::AskQuit() {
    setShown(PanelQuit, true);
    clickSound();
}

void MainMenuController::BtnQuitYes() {
    // Saved before the quit request, so stored choices do not depend on what runs during shutdown.
    Prefs::save();
    Application::requestQuit();
}

void MainMenuController::BtnQuitNo() {
    setShown(PanelQuit, false);
    clickSound();
}

} // namespace game
