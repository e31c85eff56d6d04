/*
 * Teaches play through lessons that are switched on one at a time. Enabling a lesson sets up the
 * field and hooks the events it waits for; disabling it cleans up. Two runners, one in the match
 * and one on the menu, start lessons through startLesson, whose callback stores a preference and
 * turns a shared bool true, while the runner polls that bool. Stored preferences decide which
 * lessons still run, so a later run skips the finished ones. The in-match lessons also share the
 * spawner's forGuide flag and the pickup droppers, so the order of switching off and on matters.
 */
#include "match/GuideControllers.h"

#include <algorithm>
#include <cctype>

#include "combat/DragConsoleController.h"
#include "combat/FigureHolder.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "match/ItemPanelButton.h"
#include "match/MatchController.h"
#include "opponents/ArenaBomb.h"
#include "opponents/ComputerBrain.h"
#include "opponents/PickupDropper.h"
#include "opponents/WaveSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Button.h"
#include "progression/FigureCatalogue.h"
#include "progression/GuidePref.h"
#include "progression/HandSetting.h"
#include "progression/TutorialProgress.h"
#include "services/SceneSwitcher.h"
#include "util/GameLayers.h"
#include "util/MatchPhase.h"

namespace game {

// ---- lessons --------------------------------------------------------------------------------

void GuideLesson::begin(const std::function<void()>& onDone) {
    // Listeners of an earlier run are dropped and the new one added before the object is switched
    // on, because a lesson may complete early, as the barrel lesson does when it finds nothing to
    // drop.
    onGuideCompleted.removeAll();
    completed_ = false;
    onGuideCompleted.add(onDone);
    // Siblings go off before this lesson goes on: their onDisable may release the spawner and
    // restart pickups, which would undo this lesson's own setup if it came later. Children without
    // a GuideLesson are left alone.
    if (GameObject* parent = gameObject()->parent())
        for (GameObject* sibling : parent->children())
            if (sibling != gameObject() && sibling->getComponent<GuideLesson>()) sibling->setActive(false);
    gameObject()->setActive(true);
}

void GuideLesson::complete() {
    // Only the first call of a run raises the event; a play button held over several frames calls
    // this on each of them.
    if (completed_) return;
    completed_ = true;
    onGuideCompleted.raise();
}

void GuideLesson::setViewShown(bool on) {
    if (GameObject* v = view.get()) v->setActive(on);
}

namespace guides {

// Without a spawner nothing is touched, not even the archers present. With idle set, each bow is
// also put to rest; only the aiming lesson asks for that.
void blockComputerArchers(bool idle) {
    WaveSpawner* spawner = WaveSpawner::instance();
    if (!spawner) return;
    spawner->setOriginPosition();
    spawner->forGuide = true;
    for (const Ref<StickmanArcherCharacter>& c : MatchState::current().regulars) {
        StickmanArcherCharacter* enemy = c.get();
        if (!enemy) continue;
        if (idle)
            if (StickmanArcherController* bow = enemy->archer.get()) bow->idle();
        // The brain is searched from the figure's parent, so it may sit beside the figure. It is
        // destroyed, not paused: releaseSpawner clears the flag but gives no brain back.
        if (GameObject* holder = enemy->gameObject()->parent())
            if (ComputerBrain* brain = holder->getComponentInChildren<ComputerBrain>(true)) destroy(brain);
    }
}

void setItemSpawners(bool on) {
    for (PickupDropper* d : GameObject::findObjectsOfType<PickupDropper>()) {
        if (on) d->enableAll();
        else d->stopAll();
    }
}

void releaseSpawner() {
    if (WaveSpawner* spawner = WaveSpawner::instance()) spawner->forGuide = false;
}

} // namespace guides

void AimingGuideController::enablePlayerGuide() {
    if (DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>()) console->showGuide = true;
}

void AimingGuideController::disablePlayerGuide() {
    if (DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>()) console->showGuide = false;
}

void AimingGuideController::awake() {
    // A controller whose claim is refused removes its whole object.
    if (!Engine::current().instances().claim(this)) destroy(gameObject());
}

void AimingGuideController::onDestroy() {
    stopListening();
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

void AimingGuideController::Show() {
    guides::blockComputerArchers(true);
    enablePlayerGuide();
    guides::setItemSpawners(false);
}

void AimingGuideController::onEnable() {
    Show();
    setViewShown(true);
    listenToPlayer();
}

void AimingGuideController::onDisable() {
    stopListening();
    setViewShown(false);
}

void AimingGuideController::listenToPlayer() {
    // The hit handler belongs on the player's own bow: only its arrows count.
    stopListening();
    // Any missing link in this chain means no subscription, and listened_ stays null.
    MatchController* match = MatchController::instance();
    StickmanArcherCharacter* me = match ? match->player.get() : nullptr;
    StickmanArcherController* bow = me ? me->archer.get() : nullptr;
    if (!bow) return;
    listened_ = me;
    // The callback holds a Ref, not a bare this, so a hit reported after the controller is gone
    // does nothing.
    token_ = bow->onArrowHit.add([self = Ref<AimingGuideController>(this)](float, ArrowController*, const Collision2D& c) {
        if (self) self->playerShootAction(c.gameObject());
    });
}

void AimingGuideController::stopListening() {
    // The archer remembered at subscription is used, since the match's player may be another one
    // by now. Clearing listened_ makes repeated calls harmless.
    if (StickmanArcherCharacter* me = listened_.get())
        if (StickmanArcherController* bow = me->archer.get()) bow->onArrowHit.remove(token_);
    listened_ = nullptr;
    token_ = 0;
}

void AimingGuideController::playerShootAction(GameObject* struck) {
    // An arrow may strike a child object, so the figure is looked up through its parents. Scenery
    // and the player's own figure leave the lesson running.
    StickmanArcherCharacter* figure = struck ? struck->getComponentInParent<StickmanArcherCharacter>(true) : nullptr;
    MatchController* match = MatchController::instance();
    if (!figure || (match && figure == match->player.get())) return;
    stopListening();
    disablePlayerGuide();
    complete();
}

void BoomGuideController::onEnable() {
    guides::blockComputerArchers(false);
    guides::setItemSpawners(false);
    setViewShown(true);
    drop_ = startRoutine(dropBarrel());
}

Routine BoomGuideController::dropBarrel() {
    // The barrel falls among the enemies, where its blast does good; the bomb spawner is stopped
    // with the rest, so it is let go for this one drop only.
    GameObject* barrel = boomPrefab.get();
    // The scan runs through every dropper: from ends as the last one listing a bomb, while barrel
    // keeps boomPrefab or, without one, the first bomb found.
    PickupDropper* from = nullptr;
    for (PickupDropper* d : GameObject::findObjectsOfType<PickupDropper>())
        for (const Ref<GameObject>& item : d->items)
            if (item && item->getComponent<ArenaBomb>()) {
                from = d;
                if (!barrel) barrel = item.get();
            }
    if (!from || !barrel) {
        Log::error("Explosive lesson: no barrel to drop; the lesson is skipped");
        // Completing here also stores the flag and frees the runner, which would otherwise poll
        // forever.
        complete();
        co_return;
    }
    // Until one goes off: a barrel that fused out unshot, or one that could not come while the
    // match paused its pickups, is followed by another.
    while (!completed_) {
        GameObject* copy = from->drop(barrel);
        ArenaBomb* bomb = copy ? copy->getComponent<ArenaBomb>() : nullptr;
        if (!bomb) {
            co_await WaitForSeconds(0.5f);
            continue;
        }
        bomb->lifeTime = -1; // the lesson's barrel waits for its arrow
        bomb->onExplode.add([self = Ref<BoomGuideController>(this)] {
            if (!self) return;
            self->setViewShown(false);
            self->complete();
        });
        // The bomb can be destroyed during the waits, so it is watched through a Ref. The wait
        // ends when the lesson completes, the bomb is gone or it has exploded; an unfinished
        // lesson then pauses one second before the next drop.
        Ref<ArenaBomb> live = bomb;
        while (!completed_ && live && !live->exploded) co_await WaitForSeconds(0.2f);
        if (!completed_) co_await WaitForSeconds(1);
    }
}

void BoomGuideController::onDisable() {
    // The drop loop is stopped before pickups resume, so no further lesson barrel follows.
    stopRoutine(drop_);
    setViewShown(false);
    guides::releaseSpawner();
    guides::setItemSpawners(true);
}

void SuperDamageGuideController::onEnable() {
    guides::blockComputerArchers(false);
    guides::setItemSpawners(false);
    Ref<SuperDamageGuideController> self = this;
    if (DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>())
        shotToken_ = console->onShoot.add([self](float, float, Vec3) {
            if (self) self->onShot();
        });
    if (Button* b = closeTouch.get())
        closeToken_ = b->onClick.add([self] {
            if (self) self->setViewShown(false);
        });
    setViewShown(true);
}

void SuperDamageGuideController::onShot() {
    // A shot fired while the view is still open does not count. Without a view, the first shot
    // completes the lesson.
    GameObject* v = view.get();
    if (!v || !v->activeSelf()) complete();
}

void SuperDamageGuideController::onDisable() {
    if (DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>())
        console->onShoot.remove(shotToken_);
    if (Button* b = closeTouch.get()) b->onClick.remove(closeToken_);
    setViewShown(false);
    guides::releaseSpawner();
    guides::setItemSpawners(true);
}

void PlayButtonGuideController::onEnable() { setViewShown(true); }

void PlayButtonGuideController::update() {
    // The touch-down itself: the press's release hides the menu bar, and this lesson with it.
    if (Button* b = playTouchGuideButton.get(); b && b->isPressed()) complete();
}

void PlayButtonGuideController::onDisable() { setViewShown(false); }

// ---- the running order ------------------------------------------------------------------------

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first so std::equal cannot read past b. The cast matters because
    // std::tolower is undefined for negative char values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Starts a lesson whose completion stores `flag`; `done` turns true then.
void startLesson(GuideLesson* lesson, const GameBooleanPreference& flag, std::shared_ptr<bool> done) {
    // A missing lesson counts as done, but its flag stays unset, so it is tried again on a later
    // run.
    if (!lesson) {
        *done = true;
        return;
    }
    // The flag is captured by reference and must outlive the lesson. The bool is shared because
    // the callback may outlast the routine polling it.
    lesson->begin([&flag, done] {
        flag.setValue(true);
        *done = true;
    });
}

} // namespace

bool GamePlayGuideController::guiding() {
    GamePlayGuideController* g = instance();
    // inGuide alone is not enough: the controller must also be active and enabled.
    return g && g->inGuide && g->isActiveAndEnabled();
}

void GamePlayGuideController::awake() { Engine::current().instances().set(this); }

void GamePlayGuideController::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) e->instances().release(this);
}

void GamePlayGuideController::onEnable() {
    // The lessons run once per component; switching the object off and on again does not restart
    // them.
    if (started_) return;
    started_ = true;
    startRoutine(run());
}

void GamePlayGuideController::onDisable() { inGuide = false; }

Routine GamePlayGuideController::run() {
    inGuide = false;
    co_await WaitForSeconds(0.01f);
    co_await WaitForEndOfFrame{};
    co_await WaitForSeconds(0.01f);
    co_await WaitForEndOfFrame{};
    inGuide = true;
    bool anyRan = false;

    if (!GuidePref::isAimingGuided.getValue()) {
        const bool firstArcher = FigureCatalogue::activeOrDefault().index == 0;
        // The boot opens the same left-hand field under the menu's name: the hand decides.
        const bool playingScene = HandSetting::isLeftHand() &&
                                  !equalsIgnoringCase(Engine::current().scenes().activeScene().name, SceneSwitcher::rightHandScene);
        // For example, archer index 2 in the left-hand field makes firstArcher false, so archer 0
        // is chosen and the scene reloads. This run ends with isAimingGuided and matchLessonsDue
        // untouched, so the starter can open the guide again in the new scene.
        if (!firstArcher || !playingScene) {
            // The lesson is made for the first archer in the left-hand field: start over there.
            FigureCatalogue::weapons()[0].setActive();
            HandSetting::setLeftHand(true);
            SceneSwitcher::playingScene();
            co_return;
        }
        anyRan = true;
        auto done = std::make_shared<bool>(false);
        startLesson(aimGuide.get(), GuidePref::isAimingGuided, done);
        while (!*done) co_await WaitForSeconds(0.1f);
        co_await WaitForSeconds(0.5f);
    }
    if (!GuidePref::isBoomGuided.getValue()) {
        anyRan = true;
        auto done = std::make_shared<bool>(false);
        startLesson(boomGuide.get(), GuidePref::isBoomGuided, done);
        while (!*done) co_await WaitForSeconds(0.1f);
        MatchController* match = MatchController::instance();
        // One second passes if the player survived the blast, three if not or if there is no
        // match.
        co_await WaitForSeconds(match && match->playerAlive ? 1.f : 3.f);
    }
    if (!GuidePref::isItemGuided.getValue()) {
        anyRan = true;
        if (ItemPanelButton* b = itemPanelButton.get()) b->showPanel();
        auto done = std::make_shared<bool>(false);
        startLesson(superDamageGuide.get(), GuidePref::isItemGuided, done);
        while (!*done) co_await WaitForSeconds(0.1f);
    }
    // Cleared only after all three checks; the restart above returns earlier and must leave it
    // set.
    GuidePref::matchLessonsDue.setValue(false);
    if (anyRan) {
        co_await WaitForSeconds(0.8f);
        if (GameObject* v = congratulationView.get()) v->setActive(true);
        Log::info("Done guide");
    }
    // Switching the lessons off runs their onDisable, which lets the spawner and pickups go. The
    // casts give the list one common element type.
    for (GuideLesson* lesson : {static_cast<GuideLesson*>(aimGuide.get()), static_cast<GuideLesson*>(boomGuide.get()),
                                static_cast<GuideLesson*>(superDamageGuide.get())})
        if (lesson) lesson->gameObject()->setActive(false);
    // This reaches onDisable, which clears inGuide.
    gameObject()->setActive(false);
}

void StartMenuGuideController::onEnable() {
    // Again at every showing until done: the menu hides its bar (and this) between panels.
    startRoutine(run());
}

Routine StartMenuGuideController::run() {
    co_await WaitForEndOfFrame{};
    co_await WaitForSeconds(0);
    // Once the flag is stored, later showings skip the lesson and just switch both objects off.
    if (!GuidePref::isStartGuided.getValue()) {
        auto done = std::make_shared<bool>(false);
        startLesson(playButtonGuide.get(), GuidePref::isStartGuided, done);
        while (!*done) co_await WaitForSeconds(0.1f);
        Log::info("Completed start guide");
    }
    if (PlayButtonGuideController* lesson = playButtonGuide.get()) lesson->gameObject()->setActive(false);
    gameObject()->setActive(false);
}

void GamePlayGuideStarter::update() {
    if (done_) return;
    GameObject* g = guide.get();
    MatchController* match = MatchController::instance();
    if (!g || !MatchPhase::current().playing || !match || !match->player || !TutorialProgress::finished() ||
        MatchState::current().won || MatchState::current().lost)
        return;
    // Latched before the preferences are read, so they are checked once, on the first frame that
    // meets all conditions. With no lesson due or left, the guide stays off.
    done_ = true;
    if (GuidePref::matchLessonsDue.getValue() && GuidePref::matchLessonsLeft()) g->setActive(true);
}

void GuideButton::startGuide() {
    GuidePref::resetGuide();
    GuidePref::matchLessonsDue.setValue(true);
    // Archer 0 and the left hand are what the aiming lesson demands, so choosing them now spares a
    // second reload.
    FigureCatalogue::weapons()[0].setActive();
    HandSetting::setLeftHand(true);
    SceneSwitcher::playingScene();
}

} // namespace game
