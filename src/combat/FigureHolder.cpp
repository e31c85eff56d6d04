/*
 * Brings one figure into the scene, sets it up and drives its walk toward a rival. awake() finds
 * or creates the character and connects its events to the holder's own, start() counts an enemy
 * into the match progress, and update() moves the holder until the rival is close, then starts the
 * slash or sets off the bomb. walksToRival is the switch for the walk, and both the arrival and
 * the tutorial stop clear it. Progress and the continue flags live in the shared MatchState.
 */
#include "combat/FigureHolder.h"

#include "combat/DragConsoleController.h"
#include "combat/HealthController.h"
#include "combat/MatchState.h"
#include "combat/StickmanArcherCharacter.h"
#include "combat/StickmanArcherController.h"
#include "combat/FigureRig.h"
#include "combat/CarriedBomb.h"
#include "combat/BreakawayPiece.h"
#include "combat/ComputerControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "progression/FigureCatalogue.h"
#include "util/GameLayers.h"
#include "util/ObjectSwitchImage.h"
#include "progression/TutorialProgress.h"

namespace game {

void FigureHolder::awake() {
    if (GameObject* tpl = Resources::load(figureName)) {
        // A character already placed under the holder is reused and keeps its weaponID; only a new
        // copy gets one from the catalogue. If the template does not load, stickman is not set
        // here, yet onInitialized is still raised.
        StickmanArcherCharacter* c = gameObject()->getComponentInChildren<StickmanArcherCharacter>(true);
        if (!c) {
            GameObject* copy = instantiate(tpl, gameObject(), false);
            c = copy ? copy->getComponent<StickmanArcherCharacter>() : nullptr;
            if (c) c->weaponID = FigureCatalogue::findByResourceName(figureName);
        }
        if (c) {
            // Must be set before setWatchRight() and updateType(), which both work through
            // stickman.
            stickman = c;
            setWatchRight(watchRight);
            c->transform()->setLocalPosition({0, 0, 0});
            Ref<FigureHolder> self = this;
            c->onDie.add([self] {
                if (self) self->onCharacterDie();
            });
            c->dropsCoin = dropsCoin;
            // Scales the maximum in place, so running this twice on one character would multiply
            // it twice.
            if (HealthController* h = c->health.get()) h->maximumHealth *= healthScale;
            updateType(normalType);
            c->gameObject()->setActive(true);
            if (StickmanArcherController* a = c->archer.get())
                a->onArrowHit.add([self](float d, ArrowController* arrow, const Collision2D& coll) {
                    if (self) self->onArrowHit.raise(d, arrow, coll);
                });
            c->forceUseVideoReward = forceUseVideoReward;
            c->lowHealthAlert = lowHealthAlert;
        }
    }
    onInitialized.raise();
}

void FigureHolder::setWatchRight(bool right) {
    watchRight = right;
    StickmanArcherCharacter* c = stickman.get();
    StickmanArcherController* a = c ? c->archer.get() : nullptr;
    // Facing is the sign of the archer's x scale, which the drag console reads to mirror its angle
    // limits. Without an archer only the wish is recorded.
    if (a) a->transform()->setLocalScale({right ? 1.f : -1.f, 1, 1});
}

void FigureHolder::updateType(bool type) {
    normalType = type;
    StickmanArcherCharacter* c = stickman.get();
    if (!c) return;
    std::vector<GameObject*> all{c->gameObject()};
    for (GameObject* g : c->gameObject()->descendantsBreadthFirst(false)) all.push_back(g);
    for (GameObject* g : all)
        for (size_t i = 0; i < originLayers.size(); ++i)
            if (g->layer() == originLayers[i]) {
                // The three layer lists are matched by index: with the defaults, layer 5 becomes 8
                // for the normal type and 16 for the other. An index past the end of the target
                // list leaves the layer alone.
                const auto& to = normalType ? type1Layers : type2Layers;
                if (i < to.size()) g->setLayer(to[i]);
                // Stops a layer that was just assigned from matching a later entry and being
                // changed again.
                break;
            }
    for (ObjectSwitchImage* s : c->gameObject()->getComponentsInChildren<ObjectSwitchImage>(true)) {
        if (normalType)
            s->type1();
        else
            s->type2();
    }
}

void FigureHolder::start() {
    StickmanArcherCharacter* c = stickman.get();
    // awake() has already assigned the layers, so this test sees the final one.
    if (c && c->gameObject()->layer() == GameLayers::StickmanB) {
        bool heavy = figureName == "EnemyBoom" || figureName == "EnemyShield";
        if (GameObject* second = gameObject()->child(1))
            if (auto* ai = second->getComponent<ComputerControl>()) ai->heavy = heavy ? 1 : 0;
        // A heavy enemy counts double; the display is told only outside the boss phase.
        MatchState::current().progress += heavy ? 2 : 1;
        if (!MatchState::current().bossPhase)
            if (MatchDisplay* display = MatchState::current().display()) display->progressChanged();
    }
    const TutorialStep step = TutorialProgress::step();
    if (walksToRival && (step == TutorialStep::ShieldEnemy || step == TutorialStep::Bomber))
        startRoutine(tutorialWalkStop());
}

Routine FigureHolder::tutorialWalkStop() {
    // The enemy walks for one second before the lesson halts it; the step is then read again, as
    // it may have moved on.
    co_await WaitForSeconds(1);
    walksToRival = false;
    const TutorialStep step = TutorialProgress::step();
    TutorialGuide* tut = MatchState::current().tutorial();
    if (step == TutorialStep::ShieldEnemy && tut) tut->showHint(4);
    if (step == TutorialStep::Bomber) {
        if (DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>()) {
            // Ends a drag still being held, because demonstrate() gives up when it finds inDrag
            // set.
            console->stopDrag();
            console->startRoutine(console->demonstrate("AnimTut4"));
        }
        if (tut) tut->showHint(6);
    }
}

void FigureHolder::update() {
    ComputerControl* ai = computerControl.get();
    StickmanArcherCharacter* c = stickman.get();
    StickmanArcherCharacter* rival = ai ? ai->rival.get() : nullptr;
    if (walksToRival && c && rival) {
        distance = Vec2::distance(transform()->position().xy(), rival->transform()->position().xy());
        HealthController* h = c->health.get();
        // The walk pauses while the character is dead or the match awaits a continue, and resumes
        // by itself because walksToRival stays set.
        if ((!h || h->currentHealth > 0) && !MatchState::current().awaitingContinue) {
            if (distance > 60) {
                // Bombers ignore the configured speed. At -200, closing from 360 to 60 on a rival
                // standing still to the left takes 1.5 seconds.
                if (c->kind == StickmanArcherCharacter::FighterKind::Bomber) speed = -200;
                if (!c->freeze()) transform()->translate({speed * Time::deltaTime(), 0, 0}, false);
            } else {
                // Cleared first so that the arrival, with its deaths and explosion, happens once.
                walksToRival = false;
                if (c->kind == StickmanArcherCharacter::FighterKind::Bomber) {
                    rival->die(nullptr, {50, 50});
                    c->die(nullptr, {50, 50});
                    CarriedBomb::explosionAt(gameObject(), transform()->position());
                    if (CarriedBomb* bomb = c->carriedBomb.get()) bomb->explode();
                } else if (StickmanArcherController* a = c->archer.get()) {
                    a->startSlashing();
                }
            }
        }
    }
    // The flags are shared by all holders, so the first one to update after the purchase consumes
    // it for the rest.
    if (MatchState::current().continueBought) {
        MatchState::current().awaitingContinue = false;
        MatchState::current().continueBought = false;
    }
}

void FigureHolder::onCharacterDie() {
    // Listeners hear of the death even for an immortal character, which then skips the cleanup
    // below.
    onDie.raise();
    StickmanArcherCharacter* c = stickman.get();
    if (!c || c->immortal) return;
    if (StickmanArcherController* a = c->archer.get())
        if (onDieDestroyTime >= 0) destroy(a->gameObject(), onDieDestroyTime);
    if (BreakawayPiece* piece = gameObject()->getComponentInChildren<BreakawayPiece>(true)) piece->setEnabled(true);
}

} // namespace game
