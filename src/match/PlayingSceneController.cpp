/*
 * Carries a match from the player's spawn to its end screens. generatePlayer copies the template
 * and onRigInitialized swaps the finished archer in; a death then reaches onPlayerDie, which
 * respawns on level 1, offers one continue, or ends in gameOver. The defeat and victory screens
 * exclude each other and share collectedCoin, CoinBonus and coinx2, which x2CoinRecieve pays out
 * once. The next, replay and home buttons pass through an advert and reload the scene.
 */
#include "match/PlayingSceneController.h"

#include <algorithm>

#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/StickmanUpdater.h"
#include "match/GameOverMenuController.h"
#include "match/VictoryMenuControl.h"
#include "match/GameControl.h"
#include "match/MatchAds.h"
#include "match/PopupNhanqua.h"
#include "match/SaveMeMenuController.h"
#include "opponents/AutomaticSpawnController.h"
#include "opponents/CoinController.h"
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
#include "progression/WeaponPref.h"
#include "progression/Counters.h"
#include "progression/MatchMode.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "progression/Inventory.h"
#include "progression/Wallet.h"
#include "util/GameLayers.h"

namespace game {

namespace {

float currentLevel() { return PlayerLevel::get(); }
} // namespace

PlayingSceneController* PlayingSceneController::instance() { return instanceOf<PlayingSceneController>(); }

StickmanArcherCharacter* PlayingSceneController::currentPlayer() const { return player.get(); }

void PlayingSceneController::awake() {
    Engine::current().instances().set(this);
    MatchState::current().setPlayerSide(this, this);
    // The handler holds a Ref and compares with instance(), because an earlier controller may
    // still be subscribed when this one takes its place; without the test both could handle one
    // death.
    playerDiedToken_ = MatchState::current().playerDied.add([self = Ref<PlayingSceneController>(this)] {
        if (PlayingSceneController* psc = self.get(); psc && psc == instance()) psc->onPlayerDie();
    });
    MatchState::current().awaitingContinue = false;
}

void PlayingSceneController::start() {
    saveMeable = true;
    MatchState::current().scoring = true;
}

void PlayingSceneController::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) {
        e->instances().release(this);
        e->system<MatchState>().release(this);
        e->system<MatchState>().playerDied.remove(playerDiedToken_);
    }
}

void PlayingSceneController::generatePlayer() {
    // Set before the early return below, so a call while the archer still lives turns scoring back
    // on without making a second one.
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
    copy->setSiblingIndex(tpl->siblingIndex() + 1);
    copy->setName("Player");
    auto* rig = copy->getComponent<StickmanUpdater>();
    if (!rig) {
        Log::error("PlayingSceneController: the player template has no figure holder");
        destroy(copy);
        return;
    }
    // The figure name and the handler must be in place before setActive below, since activation
    // can start the rig, and an initialisation already finished would go unheard.
    rig->stickmanName = WeaponPref::activeOrDefault().resourceName;
    Ref<PlayingSceneController> self = this;
    Ref<StickmanUpdater> rigRef = rig;
    rig->onInitialized.add([self, rigRef] {
        if (self) self->onRigInitialized(rigRef);
    });
    copy->setActive(true);
    playingStickman = copy;
}

void PlayingSceneController::onRigInitialized(Ref<StickmanUpdater> rig) {
    StickmanUpdater* r = rig.get();
    if (!r) return;
    // The old archer stays until its successor is ready, and must go before player is overwritten,
    // as that is the reference used to find it. Its parent is destroyed with it, so no empty
    // holder remains.
    if (StickmanArcherCharacter* old = player.get()) {
        GameObject* holder = old->gameObject()->parent();
        destroy(holder ? holder : old->gameObject());
    }
    for (StickmanArcherController* bow : GameObject::findObjectsOfType<StickmanArcherController>())
        if (!bow->alive && bow->gameObject()->layer() == GameLayers::StickmanA) destroy(bow->gameObject());
    player = r->stickman;
    // The first archer of the match gets no shield; a replacement, after a level 1 respawn or a
    // bought continue, does.
    if (player && !firstPlayer) startRoutine(addShield(player));
    firstPlayer = false;
}

// Adds the shield in four portions, the first at once, the others each after 0.1 s and the end of
// a frame. The Ref is checked for each portion, as the archer can be gone in between.
Routine PlayingSceneController::addShield(Ref<StickmanArcherCharacter> archer) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            co_await WaitForSeconds(0.1f);
            co_await WaitForEndOfFrame{};
        }
        if (StickmanArcherCharacter* a = archer.get()) a->addShield(true, 5);
    }
}

std::vector<int> PlayingSceneController::makeRewardPoints() {
    Random& rng = Random::global();
    std::vector<int> pts(51);
    pts[0] = -1;
    pts[1] = rng.range(11, 30);
    // Point k falls in 30(k-1) to 30k-1, as range leaves out its upper end. The second also keeps
    // 15 away from the first: after 25 it is drawn from 40..59, after 11 from 30..59. The first is
    // at most 29, so this bound is at most 44 and does not touch later bands. The list therefore
    // rises without duplicates and ends by 1499.
    for (int k = 2; k <= 50; ++k) pts[size_t(k)] = rng.range(std::max(pts[1] + 15, 30 * (k - 1)), 30 * k);
    return pts;
}

const std::vector<int>& PlayingSceneController::rewardScorePoints() {
    if (rewardPoints_.empty()) rewardPoints_ = makeRewardPoints();
    return rewardPoints_;
}

bool PlayingSceneController::hasReward(int value) {
    const auto& pts = rewardScorePoints();
    return std::find(pts.begin(), pts.end(), value) != pts.end();
}

void PlayingSceneController::addScore(int add) {
    if (!MatchState::current().scoring) return;
    score += add;
    // The score must land exactly on a point: with one at 40, going from 39 to 41 earns nothing.
    if (!hasReward(score)) return;
    int low = 0;
    for (ItemKind kind : Inventory::kinds) low += Inventory::get().count(kind) < 5;
    if (low >= 2) rewardDrop.raise(score);
}

void PlayingSceneController::onPlayerDie() {
    // One death, one sequence: the character reports it once, but be sure.
    if (!player || handledDeath_ == player) return;
    // Recorded before the checks below, so a repeated report of this archer is dropped whichever
    // way they go. A replacement is a different object and passes.
    handledDeath_ = player;
    playerAlive = false;
    if (MatchState::current().won) return;
    if (currentLevel() == 1) {
        // The first level teaches: every death brings a new archer, never a defeat.
        invoke("respawn", 1.5f, [this] { generatePlayer(); });
        return;
    }
    if (saveMeable) {
        startRoutine(showSaveMeMenu(1.5f));
    } else {
        gameOver(1.5f);
        MatchState::current().lost = true;
    }
    // Spends the one offer of the match. After a bought continue generatePlayer turns scoring back
    // on but leaves this flag, so the next death is final.
    saveMeable = false;
    MatchState::current().scoring = false;
}

Routine PlayingSceneController::showSaveMeMenu(float time) {
    co_await WaitForSeconds(time);
    if (MatchState::current().won) co_return;
    SaveMeMenuController* menu = saveMeMenu.get();
    if (!menu) {
        gameOver(0);
        MatchState::current().lost = true;
        co_return;
    }
    startSaveMeMenu = true;
    menu->gameObject()->setActive(true);
    menu->startUI();
    Ref<PlayingSceneController> self = this;
    menu->onBuyComplete.removeAll();
    menu->onClose.removeAll();
    menu->onBuyComplete.add([self] {
        if (!self) return;
        // Cleared first, so a close event after the purchase finds the offer settled and does not
        // end the match in defeat.
        self->startSaveMeMenu = false;
        self->generatePlayer();
    });
    menu->onClose.add([self] {
        if (!self || !self->startSaveMeMenu) return;
        self->startSaveMeMenu = false;
        self->gameOver(0);
        MatchState::current().lost = true;
    });
}

// Scoring stops before the best score is kept, so the stored value is final. A delay of 0 shows
// the screen within this call, which suits showSaveMeMenu, as it has already waited.
void PlayingSceneController::gameOver(float delay) {
    MatchState::current().scoring = false;
    Counters::keepBest(Counter::BestScore, score);
    if (delay <= 0)
        showGameOverMenu();
    else
        invoke("showGameOverMenu", delay, [this] { showGameOverMenu(); });
}

// The extra comes on top of the coins collected: x3 on 100 gives 200, making 300. Of the 100
// draws, 10 give x2, 30 give x3, 40 give x4 and 20 give x5.
PlayingSceneController::VideoOffer PlayingSceneController::defeatOffer(int draw, int collected) {
    if (draw <= 10) return {"x2", collected};
    if (draw <= 40) return {"x3", 2 * collected};
    if (draw <= 80) return {"x4", 3 * collected};
    return {"x5", 4 * collected};
}

void PlayingSceneController::showGameOverMenu() {
    VictoryMenuControl* victory = victoryMenu.get();
    if ((victory && victory->gameObject()->activeSelf()) || MatchState::current().won) return;
    VideoOffer offer = defeatOffer(Random::global().range(1, 101), collectedCoin);
    if (Text* t = LabelCoinx2Defeat.get()) t->setText(offer.caption);
    coinx2 = offer.extra;
    if (GameOverMenuController* menu = gameOverMenu.get()) {
        menu->gameObject()->setActive(true);
        menu->setValue(collectedCoin, CoinBonus);
    }
    if (GameObject* b = Btnx2CoinDefeat.get()) b->setActive(collectedCoin != 0);
    tutorialBookkeeping(false);
}

void PlayingSceneController::tutorialBookkeeping(bool) {
    // Finishing a first match, won or lost, ends the tutorial; later ones count as played.
    const TutorialStep step = TutorialProgress::step();
    if (step < TutorialStep::Finished) {
        TutorialProgress::setStep(TutorialStep::Finished);
        return;
    }
    if (step != TutorialStep::Finished) return;
    Counters::raise(Counter::DailyGamesPlayed);
    Counters::raise(Counter::AchievementGamesPlayed);
}

// Level 4 gives b = 3, so 120 coins, or 105 in a challenge. Halves round to the even number:
// levels 2.5 and 3.5 both give b = 2.
int PlayingSceneController::bossChestBonus(float level, bool challenge) {
    int b = int(mathf::roundHalfEven(double(level) - 1));
    return challenge ? 30 * b + 15 : 15 * b + 75;
}

void PlayingSceneController::ShowQuaBoss() {
    // Stored even without a popup, because the end screens show it and x2CoinRecieve pays it; to
    // appear on the victory screen it must be set before ShowVictoryMenu. Outside a challenge,
    // level 9 gives 195 and size 0, level 10 gives 210 and size 1.
    CoinBonus = bossChestBonus(currentLevel(), MatchMode::isChallenge());
    int size = CoinBonus <= 200 ? 0 : CoinBonus <= 1000 ? 1 : 2;
    if (PopupNhanqua* popup = PanelQuaBoss.get()) {
        popup->gameObject()->setActive(true);
        popup->ShowQuaBoxboss(size, CoinBonus);
    }
}

void PlayingSceneController::ShowVictoryMenu() {
    if (GameOverMenuController* lost = gameOverMenu.get(); lost && lost->gameObject()->activeSelf()) return;
    if (VictoryMenuControl* menu = victoryMenu.get()) {
        menu->gameObject()->setActive(true);
        menu->setValue(collectedCoin, CoinBonus);
    }
    // Checked before tutorialBookkeeping, which may mark the tutorial finished; the other way
    // round, the match that ends it could count as perfect.
    if (StickmanArcherCharacter* p = player.get())
        if (HealthController* h = p->health.get(); h && h->currentHealth == h->maximumHealth && TutorialProgress::finished())
            Counters::raise(Counter::DailyPerfectGames);
    tutorialBookkeeping(true);
}

void PlayingSceneController::ShowBlacklistPanelMenu() {
    if (GameObject* panel = BlacklistPanelMenu.get()) panel->setActive(true);
    Counters::raise(Counter::AchievementStagesCleared);
}

void PlayingSceneController::x2CoinRecieve() {
    Ref<PlayingSceneController> self = this;
    MatchAds::showRewarded("x2coinrecieve", [self] {
        PlayingSceneController* c = self.get();
        // One video payment per match, whichever screen's button asked and however often.
        if (!c || c->x2Paid_) return;
        c->x2Paid_ = true;
        // With 100 collected and an extra of 200, the field becomes 300 and the wallet gets 300
        // plus CoinBonus. Changing the field first also lets the open screen show the new total
        // below.
        c->collectedCoin += c->coinx2;
        Wallet::get().addCoins(c->collectedCoin);
        Wallet::get().addCoins(c->CoinBonus);
        CoinController::refreshAll(0, 0.6f);
        if (TutorialProgress::finished()) {
            Counters::raise(Counter::DailyVideosWatched);
            Counters::raise(Counter::AchievementVideosWatched);
        }
        GameObject* from = nullptr;
        if (VictoryMenuControl* v = c->victoryMenu.get(); v && v->gameObject()->activeSelf()) {
            v->setValue(c->collectedCoin, c->CoinBonus);
            from = c->BtnX2Coin.get();
        } else if (GameOverMenuController* g = c->gameOverMenu.get(); g && g->gameObject()->activeSelf()) {
            g->setValue(c->collectedCoin, c->CoinBonus);
            from = c->Btnx2CoinDefeat.get();
        } else {
            return;
        }
        if (!from) return;
        from->setActive(false);
        if (GameControl* gc = GameControl::instance()) gc->CreatParticleCoin(from->transform()->localPosition());
    });
}

void PlayingSceneController::afterAdvert(const char* placement, bool replay) {
    Ref<PlayingSceneController> self = this;
    MatchAds::showInterstitial(placement, [self, replay] {
        PlayingSceneController* c = self.get();
        if (!c) return;
        // Set before the reload, for the next run to read. Home reloads the same scene without
        // setting it.
        MatchState::current().startNextAtOnce = true;
        if (GameObject* cover = c->transitionCover.get()) cover->setActive(true);
        c->startRoutine(c->reloadSoon());
        if (replay) MatchAds::logLevelStart(int(currentLevel()));
    });
}

Routine PlayingSceneController::reloadSoon() {
    // Waits in real time, so a time scale of 0 does not hold up the reload.
    co_await WaitForSecondsRealtime(0.3f);
    resetGame();
}

void PlayingSceneController::BtnNext() { afterAdvert("nextlevel", false); }

void PlayingSceneController::BtnReplay() { afterAdvert("replay", true); }

void PlayingSceneController::Home() {
    Ref<PlayingSceneController> self = this;
    MatchAds::showInterstitial("backtohome", [self] {
        if (self) self->resetGame();
    });
}

void PlayingSceneController::BtnShare() {
    Ref<PlayingSceneController> self = this;
    MatchAds::share([self] {
        // Counted even if the controller is gone by now; hiding the button is the part that needs
        // it.
        if (TutorialProgress::finished()) {
            Counters::raise(Counter::DailyShares);
            Counters::raise(Counter::AchievementShares);
        }
        if (self)
            if (GameObject* b = self->ButtonShare.get()) b->setActive(false);
    });
}

void PlayingSceneController::resetGame() {
    MatchAds::reloadNative();
    auto& scenes = Engine::current().scenes();
    scenes.loadScene(scenes.activeScene().name);
}

void PlayingSceneController::toStartMenu() {
    auto& scenes = Engine::current().scenes();
    if (scenes.sceneCount() > 0) scenes.loadScene(0);
}

// Goes canvas by canvas, inactive objects included, and breadth first within each, so of two equal
// names in a canvas the one nearer its root wins.
Transform* PlayingSceneController::find(const std::string& name) {
    for (Canvas* c : GameObject::findObjectsOfType<Canvas>(true))
        for (GameObject* g : c->gameObject()->descendantsBreadthFirst(true))
            if (g->name() == name) return g->transform();
    return nullptr;
}

void PlayingSceneController::updateSameSize(GameObject* original, GameObject* target) {
    if (!original || !target) return;
    RectTransform* from = original->rectTransform();
    RectTransform* to = target->rectTransform();
    if (from && to) {
        to->setAnchors(from->anchorMin(), from->anchorMax());
        to->setOffsetMax(from->offsetMax());
        to->setOffsetMin(from->offsetMin());
    }
    target->transform()->setPosition(original->transform()->position());
    target->transform()->setLocalRotation(original->transform()->localRotation());
    target->transform()->setLocalScale(original->transform()->localScale());
}

GameObject* PlayingSceneController::cloneSpawner(AutomaticSpawnController* spawner) {
    if (!spawner) return nullptr;
    GameObject* src = spawner->gameObject();
    GameObject* clone = GameObject::createRect(src->name());
    // Stays inactive while it is built, so the copied spawner does not start before it has its
    // place; the caller must activate it.
    clone->setActive(false);
    for (size_t i = 0; i < 2 && i < src->childCount(); ++i) {
        GameObject* c = instantiate(src->child(i), clone, false);
        c->setName(src->child(i)->name());
    }
    auto* copy = clone->addComponent<AutomaticSpawnController>(*spawner);
    // The copy takes over the original's fields, so this reference is cleared to keep both
    // spawners from holding the same archer.
    copy->automaticStickarcher = nullptr;
    return clone;
}

void PlayingSceneController::twoStickman() {
    GameObject* two = GameObject::findByName("TwoAutomaticStickman", true);
    if (!two || two->childCount() < 2) return;
    GameObject* spawnerGo = GameObject::findByName("StickmanSpawner", true);
    AutomaticSpawnController* spawner = spawnerGo ? spawnerGo->getComponent<AutomaticSpawnController>() : nullptr;
    if (!spawner) return;
    GameObject* p0 = two->child(0);
    GameObject* p1 = two->child(1);
    GameObject* clone = cloneSpawner(spawner);
    clone->setParent(two, false);
    // Copied from the still inactive clone, so both can be sized and placed before they are
    // switched on together.
    GameObject* second = instantiate(clone, two, false);
    updateSameSize(p1, clone);
    updateSameSize(p0, second);
    clone->setActive(true);
    second->setActive(true);
    // The object itself stays for ten more seconds, but its spawner component is destroyed without
    // that delay, so it does not go on spawning beside the two copies.
    destroy(spawnerGo, 10);
    destroy(spawner);
    destroy(p0);
    destroy(p1);
}

} // namespace game
