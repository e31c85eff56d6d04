/*
 * Runs on a hit counter that start() sets by game mode and beHit() lowers: above zero the shield
 * stays weightless on the figure, and the hit that empties it hands it over to physics.
 */
#include "opponents/ShieldStickmanControl.h"

#include "combat/MatchState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "progression/MatchMode.h"
#include "progression/TutorialProgress.h"

namespace game {

void ShieldStickmanControl::start() {
    if (!body) body = gameObject()->getComponent<Rigidbody2D>();
    if (MatchDisplay* display = MatchState::current().display()) brokenParent = display->displayObject();
    if (Rigidbody2D* rb = body.get()) {
        rb->setConstraints(ConstraintsNone);
        rb->setGravityScale(0);
    }
    // Challenge mode's armour takes a second arrow.
    hitsLeft = MatchMode::isChallenge() ? 2 : 1;
}

void ShieldStickmanControl::beHit(int damage) {
    // A broken shield ignores further hits, so it is not pushed again.
    if (hitsLeft <= 0) return;
    // In challenge mode damage 1 leaves 2 - 1 = 1 and the shield holds; damage 2 breaks it at
    // once.
    hitsLeft -= damage;
    if (hitsLeft > 0) {
        if (TutorialProgress::step() == TutorialStep::ShieldEnemy)
            if (TutorialGuide* t = MatchState::current().tutorial()) t->showHint(5);
        return;
    }
    // Broken: it drops off the figure and tumbles away.
    gameObject()->setParent(brokenParent.get(), true);
    if (Rigidbody2D* rb = body.get()) {
        // Dynamic comes before the impulse, since forces do not move a body of another type.
        rb->setBodyType(RigidbodyType2D::Dynamic);
        rb->setGravityScale(1);
        rb->setSimulated(true);
        rb->addForce({50, 0}, ForceMode2D::Impulse);
        rb->setConstraints(ConstraintsNone);
    }
}

} // namespace game
