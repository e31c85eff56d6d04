/*
 * Runs a match from the player's creation to the end screen and the scene reload. generatePlayer()
 * copies the template, and the figure holder's callback later stores the finished archer in
 * `player`. A death arriving through MatchState leads to a respawn, a continue offer or defeat,
 * depending on the level and on whether the offer was already made. The end screens exclude each
 * other and share collectedCoin and chestBonus, which the video bonus also pays out. The next,
 * replay and home buttons all end in resetGame().
 */
#include "match/MatchController.h"

#include <algorithm>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/FigureHolder.h"
#include "match/DefeatScreen.h"
#include "match/VictoryScreen.h"
#include "match/MatchHud.h"
#include "match/MatchAds.h"
#include "match/RewardPopup.h"
#include "match/ContinueOffer.h"
#include "opponents/WaveSpawner.h"
#include "opponents/CoinCounterLabel.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/FigureCatalogue.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "match/GuideControllers.h"
#include "progression/GuidePref.h"
#include "services/MenuLink.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"
#include "services/CrossPromotion.h"
#include "services/SceneSwitcher.h"
#include "util/GameLayers.h"

namespace game {

namespace {

float currentLevel() { return PlayerLevel::get(); }
} // namespace

MatchController* MatchController::instance() { return instanceOf<MatchController>(); }

StickmanArcherCharacter* MatchController::currentPlayer() const { return player.get(); }

void MatchController::awake() {
    Engine::current().instances().set(this);
    MatchState::current().setPlayerSide(this, this);
    // The handler acts only while this controller is still the registered instance, so one that
    // was replaced ignores deaths. The token is kept because onDestroy() needs it to remove the
    // handler.
    playerDiedToken_ = MatchState::current().playerDied.add([self = Ref<MatchController>(this)] {
        if (MatchController* psc = self.get(); psc && psc == instance()) psc->onPlayerDie();
    });
    MatchState::current().awaitingContinue = false;
}

void MatchController::start() {
    canContinue = true;
    MatchState::current().scoring = true;
}

void MatchController::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        e->system<MatchState>().release(this);
        e->system<MatchState>().playerDied.remove(playerDiedToken_);
    }
}

// Serves both the first archer and every replacement. The two flags are set before the early
// return, which reopens scoring after a death closed it, even when a living archer is kept.
void MatchController::generatePlayer() {
    playerAlive = true;
    MatchState::current().scoring = true;
    if (StickmanArcherCharacter* p = player.get())
        if (StickmanArcherController* bow = p->archer.get(); bow && bow->alive) return;
    GameObject* tpl = playerTemplate.get();
    if (!tpl) {
        Log::error("PlayingSceneController: no player template in the scene");
        return;
    }
    GameObject* copy = instantiate(tpl, tpl->parent(), false);
    // Placing the copy right behind the template keeps its position among the siblings.
    copy->setSiblingIndex(tpl->siblingIndex() + 1);
    copy->setName("Player");
    auto* rig = copy->getComponent<FigureHolder>();
    if (!rig) {
        Log::error("PlayingSceneController: the player template has no figure holder");
        destroy(copy);
        return;
    }
    // The figure name and the callback must be in place before the copy is activated below, or an
    // initialisation set off by the activation would miss them.
    rig->figureName = FigureCatalogue::activeOrDefault().resourceName;
    Ref<MatchController> self = this;
    Ref<FigureHolder> rigRef = rig;
    rig->onInitialized.add([self, rigRef] {
        if (self) self->onRigInitialized(rigRef);
    });
    copy->setActive(true);
    playerHolder = copy;
}

// The previous archer is removed only now, when its replacement is ready. Its parent goes with it
// when there is one, so no empty holder stays behind.
void MatchController::onRigInitialized(Ref<FigureHolder> rig) {
    FigureHolder* r = rig.get();
    if (!r) return;
    if (StickmanArcherCharacter* old = player.get()) {
        GameObject* holder = old->gameObject()->parent();
        destroy(holder ? holder : old->gameObject());
    }
    // Clears away dead archers on the player's layer that `player` no longer refers to; living
    // ones and other layers are left alone.
    for (StickmanArcherController* bow : GameObject::findObjectsOfType<StickmanArcherController>())
        if (!bow->alive && bow->gameObject()->layer() == GameLayers::StickmanA) destroy(bow->gameObject());
    player = r->stickman;
    // The first archer of a match starts without these shields; each later one gets them as help
    // after a death.
    if (player && !firstPlayer) startRoutine(addShield(player));
    firstPlayer = false;
}

// Gives four shields, the first at once and the others at least 0.1 seconds apart. The archer may
// be gone after any wait, so the reference is read again each time.
Routine MatchController::addShield(Ref<StickmanArcherCharacter> archer) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            co_await WaitForSeconds(0.1f);
            co_await WaitForEndOfFrame{};
        }
        if (StickmanArcherCharacter* a = archer.get()) a->addShield(true, 5);
    }
}

// Builds the scores at which a reward may drop, about one in every 30 points. Entry 0 is -1, which
// no score of 0 or more can equal. With pts[1] at 25, entry 2 is drawn from max(40, 30) = 40 up to
// 60, and entry 3 from max(40, 60) = 60 up to 90, so the 15-point gap matters only for entry 2.
std::vector<int> MatchController::makeRewardPoints() {
    Random& rng = Random::global();
    std::vector<int> pts(51);
    pts[0] = -1;
    pts[1] = rng.range(11, 30);
    for (int k = 2; k <= 50; ++k) pts[size_t(k)] = rng.range(std::max(pts[1] + 15, 30 * (k - 1)), 30 * k);
    return pts;
}

const std::vector<int>& MatchController::rewardScorePoints() {
    // Drawn once on first use and then kept, so the thresholds stay fixed for this controller's
    // match.
    if (rewardPoints_.empty()) rewardPoints_ = makeRewardPoints();
    return rewardPoints_;
}

bool MatchController::hasReward(int value) {
    const auto& pts = rewardScorePoints();
    return std::find(pts.begin(), pts.end(), value) != pts.end();
}

void MatchController::addScore(int add) {
    if (!MatchState::current().scoring) return;
    score += add;
    // The score must land on a threshold exactly: with 25 in the list, a step from 24 to 26 raises
    // nothing.
    if (!hasReward(score)) return;
    int low = 0;
    // Each comparison adds 0 or 1, so this counts the item kinds with fewer than 5 in stock.
    // Stocks of 3, 7, 0 and 9 give 2, which is enough for a drop.
    for (ItemKind kind : Inventory::kinds) low += Inventory::get().count(kind) < 5;
    if (low >= 2) rewardDrop.raise(score);
}

void MatchController::onPlayerDie() {
    // One death, one sequence: the character reports it once, but be sure.
    if (!player || handledDeath_ == player) return;
    // The archer itself is remembered, not a flag, so the death of a later replacement is handled
    // again.
    handledDeath_ = player;
    playerAlive = false;
    // After a win the death changes nothing but playerAlive.
    if (MatchState::current().won) return;
    if (currentLevel() == 1) {
        // The first level teaches: every death brings a new archer, never a defeat.
        invoke("respawn", 1.5f, [this] {
            generatePlayer();
            AimingGuideController::enablePlayerGuide();
        });
        // Leaving here keeps canContinue and scoring untouched, so the first level can go on
        // through any number of deaths.
        return;
    }
    // The offer is made once per match: start() allows it, the first death uses it up, and the
    // next death goes straight to defeat.
    if (canContinue) {
        startRoutine(showContinueOffer(1.5f));
    } else {
        gameOver(1.5f);
        // The match counts as lost at once, although the screen appears 1.5 seconds later. On the
        // offer path this waits until the offer is closed.
        MatchState::current().lost = true;
    }
    canContinue = false;
    MatchState::current().scoring = false;
}

Routine MatchController::showContinueOffer(float time) {
    co_await WaitForSeconds(time);
    // The match may have been won during the wait, and then no offer must appear.
    if (MatchState::current().won) co_return;
    ContinueOffer* menu = continueOffer.get();
    if (!menu) {
        gameOver(0);
        MatchState::current().lost = true;
        co_return;
    }
    // Marks the offer as undecided. A purchase clears it, so a close event that follows finds it
    // false and does not end the match the player has just paid to continue.
    continuePending = true;
    menu->gameObject()->setActive(true);
    menu->startUI();
    Ref<MatchController> self = this;
    // The menu object may be reused, so earlier handlers are dropped to keep one purchase from
    // reviving the player twice.
    menu->onBuyComplete.removeAll();
    menu->onClose.removeAll();
    menu->onBuyComplete.add([self] {
        if (!self) return;
        self->continuePending = false;
        self->generatePlayer();
        AimingGuideController::enablePlayerGuide();
    });
    menu->onClose.add([self] {
        if (!self || !self->continuePending) return;
        self->continuePending = false;
        self->gameOver(0);
        MatchState::current().lost = true;
    });
}

// Closes scoring and stores the best score immediately; only the screen waits for the delay. A
// delay of 0 or less shows it within this call.
void MatchController::gameOver(float delay) {
    MatchState::current().scoring = false;
    Counters::keepBest(Counter::BestScore, score);
    if (delay <= 0)
        showDefeatScreen();
    else
        invoke("showGameOverMenu", delay, [this] { showDefeatScreen(); });
}

// The second value is what is added to the coins already collected, not the new total: "x3" on 50
// coins gives 100 extra, 150 in all. Over draws from 1 to 100 the four offers take 10, 30, 40 and
// 20 of them.
MatchController::VideoOffer MatchController::defeatOffer(int draw, int collected) {
    if (draw <= 10) return {"x2", collected};
    if (draw <= 40) return {"x3", 2 * collected};
    if (draw <= 80) return {"x4", 3 * collected};
    return {"x5", 4 * collected};
}

void MatchController::showDefeatScreen() {
    VictoryScreen* victory = victoryScreen.get();
    // Tested when the screen is due, not when it was scheduled, because a win can arrive during
    // the delay.
    if ((victory && victory->gameObject()->activeSelf()) || MatchState::current().won) return;
    VideoOffer offer = defeatOffer(Random::global().range(1, 101), collectedCoin);
    if (Text* t = defeatVideoLabel.get()) t->setText(offer.caption);
    videoExtraCoins = offer.extra;
    if (DefeatScreen* menu = defeatScreen.get()) {
        menu->gameObject()->setActive(true);
        menu->setValue(collectedCoin, chestBonus);
    }
    // Multiplying zero coins would bring nothing, so the button is hidden then.
    if (GameObject* b = defeatVideoButton.get()) b->setActive(collectedCoin != 0);
    tutorialBookkeeping(false);
}

void MatchController::tutorialBookkeeping(bool) {
    // Finishing a first match, won or lost, ends the tutorial; later ones count as played.
    const TutorialStep step = TutorialProgress::step();
    // The match that ends the tutorial returns early and is therefore not counted as played.
    if (step < TutorialStep::Finished) {
        TutorialProgress::setStep(TutorialStep::Finished);
        GuidePref::matchLessonsDue.setValue(true);
        return;
    }
    if (step != TutorialStep::Finished) return;
    Counters::raise(Counter::DailyGamesPlayed);
    Counters::raise(Counter::AchievementGamesPlayed);
    // Every fifth match played asks for a rating, until the player has given one.
    if (Counters::get(Counter::AchievementGamesPlayed) % 5 == 0)
        if (MenuLink* menu = MenuLink::instance()) menu->offerRating();
}

// At level 3 the base is 2, giving 15 * 2 + 75 = 105 normally and 30 * 2 + 15 = 75 in a challenge.
// Both give 135 at level 5, and above it the challenge pays more. Half levels round to the even
// number, so 2.5 and 3.5 both have base 2.
int MatchController::bossChestBonus(float level, bool challenge) {
    int b = int(mathf::roundHalfEven(double(level) - 1));
    return challenge ? 30 * b + 15 : 15 * b + 75;
}

void MatchController::showBossChest() {
    // Stored even when there is no popup, because the end screens and the video bonus read it
    // later.
    chestBonus = bossChestBonus(currentLevel(), MatchMode::isChallenge());
    // Outside challenges, level 9 gives 195 and the smallest size, while level 10 gives 210 and
    // the middle one.
    int size = chestBonus <= 200 ? 0 : chestBonus <= 1000 ? 1 : 2;
    if (RewardPopup* popup = bossChest.get()) {
        popup->gameObject()->setActive(true);
        popup->showBossChest(size, chestBonus);
    }
}

void MatchController::showVictoryScreen() {
    // Leaving before countWin() keeps a match that already shows defeat from being counted a
    // second time as a win.
    if (DefeatScreen* lost = defeatScreen.get(); lost && lost->gameObject()->activeSelf()) return;
    if (VictoryScreen* menu = victoryScreen.get()) {
        menu->gameObject()->setActive(true);
        menu->setValue(collectedCoin, chestBonus);
    }
    countWin();
}

void MatchController::countWin() {
    // A won level's score counts for the best score as a lost one's does.
    Counters::keepBest(Counter::BestScore, score);
    // A perfect game means ending at full health. This must run before tutorialBookkeeping(),
    // which can finish the tutorial; in the other order the tutorial match itself could count as
    // perfect.
    if (StickmanArcherCharacter* p = player.get())
        if (HealthController* h = p->health.get(); h && h->currentHealth == h->maximumHealth && TutorialProgress::finished())
            Counters::raise(Counter::DailyPerfectGames);
    tutorialBookkeeping(true);
}

void MatchController::showStageCleared() {
    if (GameObject* panel = stageClearedPanel.get()) panel->setActive(true);
    Counters::raise(Counter::AchievementStagesCleared);
    // The win itself is counted by the victory screen that follows the stage reward.
}

void MatchController::claimVideoBonus() {
    Ref<MatchController> self = this;
    MatchAds::showRewarded("x2coinrecieve", [self] {
        MatchController* c = self.get();
        // One video payment per match, whichever screen's button asked and however often.
        if (!c || c->x2Paid_) return;
        c->x2Paid_ = true;
        // The extra coins join the total first, and then the whole new total is paid: 50 collected
        // with 100 extra pays 150, plus the chest bonus.
        c->collectedCoin += c->videoExtraCoins;
        Wallet::get().addCoins(c->collectedCoin);
        Wallet::get().addCoins(c->chestBonus);
        CoinCounterLabel::refreshAll(0, 0.6f);
        if (TutorialProgress::finished()) {
            Counters::raise(Counter::DailyVideosWatched);
            Counters::raise(Counter::AchievementVideosWatched);
        }
        // The payment stands even when neither end screen is open; only the new figures, the
        // hidden button and the flying coins depend on one.
        GameObject* from = nullptr;
        if (VictoryScreen* v = c->victoryScreen.get(); v && v->gameObject()->activeSelf()) {
            v->setValue(c->collectedCoin, c->chestBonus);
            from = c->victoryVideoButton.get();
        } else if (DefeatScreen* g = c->defeatScreen.get(); g && g->gameObject()->activeSelf()) {
            g->setValue(c->collectedCoin, c->chestBonus);
            from = c->defeatVideoButton.get();
        } else {
            return;
        }
        if (!from) return;
        from->setActive(false);
        if (MatchHud* gc = MatchHud::instance()) gc->flyCoins(from->transform()->localPosition());
    });
}

void MatchController::afterAdvert(const char* placement) {
    Ref<MatchController> self = this;
    MatchAds::showInterstitial(placement, [self] {
        MatchController* c = self.get();
        if (!c) return;
        // Home() reloads the same scene without setting this, so the flag is what tells the next
        // match from a return to the menu.
        MatchState::current().startNextAtOnce = true;
        if (GameObject* cover = c->transitionCover.get()) cover->setActive(true);
        // The match that starts after the reload logs its own start: logging here too would
        // count a level's first play as a retry.
        c->startRoutine(c->reloadSoon());
    });
}

Routine MatchController::reloadSoon() {
    // Real time is used so that the wait also ends while the time scale is 0. The cover is already
    // up by then and hides the reload.
    co_await WaitForSecondsRealtime(0.3f);
    resetGame();
}

void MatchController::BtnNext() { afterAdvert("nextlevel"); }

void MatchController::BtnReplay() { afterAdvert("replay"); }

void MatchController::Home() {
    Ref<MatchController> self = this;
    MatchAds::showInterstitial("backtohome", [self] {
        if (self) self->resetGame();
    });
}

void MatchController::BtnShare() {
    Ref<MatchController> self = this;
    MatchAds::share([self] {
        // The share is counted even if the controller was destroyed meanwhile; only hiding the
        // button needs it alive.
        if (TutorialProgress::finished()) {
            Counters::raise(Counter::DailyShares);
            Counters::raise(Counter::AchievementShares);
        }
        if (self)
            if (GameObject* b = self->ButtonShare.get()) b->setActive(false);
    });
}

void MatchController::resetGame() {
    MatchAds::reloadNative();
    // The promotion lives across loads: its clip and banner end with the end screen.
    if (CrossManager* cross = CrossManager::instance()) {
        cross->PressedCloseVideo();
        cross->HideBanner();
    }
    auto& scenes = Engine::current().scenes();
    // Loading the active scene again by name brings up a fresh controller, so score, coins and the
    // one-time flags start over.
    scenes.loadScene(scenes.activeScene().name);
}

void MatchController::toStartMenu() { SceneSwitcher::startMenu(); }

// Each canvas is searched level by level, so the match nearest its root wins over a deeper one of
// the same name. Gives null when no canvas holds the name.
Transform* MatchController::find(const std::string& name) {
    for (Canvas* c : GameObject::findObjectsOfType<Canvas>(true))
        for (GameObject* g : c->gameObject()->descendantsBreadthFirst(true))
            if (g->name() == name) return g->transform();
    return nullptr;
}

void MatchController::updateSameSize(GameObject* original, GameObject* target) {
    if (!original || !target) return;
    RectTransform* from = original->rectTransform();
    RectTransform* to = target->rectTransform();
    if (from && to) {
        // Anchors come first because the offsets are measured from them.
        to->setAnchors(from->anchorMin(), from->anchorMax());
        to->setOffsetMax(from->offsetMax());
        to->setOffsetMin(from->offsetMin());
    }
    // Position is copied in world space but rotation and scale locally, so the result matches
    // fully only when both objects have equivalent parents, as in splitIntoTwoSpawners().
    target->transform()->setPosition(original->transform()->position());
    target->transform()->setLocalRotation(original->transform()->localRotation());
    target->transform()->setLocalScale(original->transform()->localScale());
}

// Builds a new object with at most the first two children of the source and a copy of its
// WaveSpawner settings. It is returned inactive and without a parent, so the caller must place and
// activate it. A null spawner gives null.
GameObject* MatchController::cloneSpawner(WaveSpawner* spawner) {
    if (!spawner) return nullptr;
    GameObject* src = spawner->gameObject();
    GameObject* clone = GameObject::createRect(src->name());
    // Inactive before the component is added, so the copied spawner does not start running at an
    // unfinished place.
    clone->setActive(false);
    for (size_t i = 0; i < 2 && i < src->childCount(); ++i) {
        GameObject* c = instantiate(src->child(i), clone, false);
        c->setName(src->child(i)->name());
    }
    auto* copy = clone->addComponent<WaveSpawner>(*spawner);
    copy->archerTemplate = nullptr;
    return clone;
}

void MatchController::splitIntoTwoSpawners() {
    GameObject* two = GameObject::findByName("TwoAutomaticStickman", true);
    // The two children serve as placeholders for position and size; without both, the single
    // spawner stays in use.
    if (!two || two->childCount() < 2) return;
    GameObject* spawnerGo = GameObject::findByName("StickmanSpawner", true);
    WaveSpawner* spawner = spawnerGo ? spawnerGo->getComponent<WaveSpawner>() : nullptr;
    if (!spawner) return;
    GameObject* p0 = two->child(0);
    GameObject* p1 = two->child(1);
    // The copy must be taken while the original component still exists, since it is destroyed at
    // the end.
    GameObject* clone = cloneSpawner(spawner);
    clone->setParent(two, false);
    // Copied while the first clone is still inactive, so both spawners wait until they are placed.
    GameObject* second = instantiate(clone, two, false);
    updateSameSize(p1, clone);
    updateSameSize(p0, second);
    clone->setActive(true);
    second->setActive(true);
    // The old object stays for another 10 seconds, but its WaveSpawner is removed separately now,
    // so the two new spawners take over alone.
    destroy(spawnerGo, 10);
    destroy(spawner);
    destroy(p0);
    destroy(p1);
}

} // namespace game
