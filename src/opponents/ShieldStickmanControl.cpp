#include "opponents/ShieldStickmanControl.h"

#include "combat/MatchState.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "progression/MatchMode.h"
#include "progression/TutorialProgress.h"

namespace game {

void ShieldStickmanControl::start() {
    if (!rig2D) rig2D = gameObject()->getComponent<Rigidbody2D>();
    if (MatchDisplay* display = MatchState::current().display()) Parent = display->displayObject();
    if (Rigidbody2D* rb = rig2D.get()) {
        rb->setConstraints(ConstraintsNone);
        rb->setGravityScale(0);
    }
    // Challenge mode's armour takes a second arrow.
    Health = MatchMode::isChallenge() ? 2 : 1;
}

void ShieldStickmanControl::beHit(int damage) {
    if (Health <= 0) return;
    Health -= damage;
    if (Health > 0) {
        if (TutorialProgress::step() == TutorialStep::ShieldEnemy)
            if (TutorialGuide* t = MatchState::current().tutorial()) t->showHint(5);
        return;
    }
    // Broken: it drops off the figure and tumbles away.
    gameObject()->setParent(Parent.get(), true);
    if (Rigidbody2D* rb = rig2D.get()) {
        rb->setBodyType(RigidbodyType2D::Dynamic);
        rb->setGravityScale(1);
        rb->setSimulated(true);
        rb->addForce({50, 0}, ForceMode2D::Impulse);
        rb->setConstraints(ConstraintsNone);
    }
}

} // namespace game
