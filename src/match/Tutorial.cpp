/*
 * Shows the tutorial's timed hint lines and decides which step a player starts from. On awake the
 * component claims the single instance, registers with the match state and settles the stored
 * step. Hints arrive by number and run as a routine, which writes the text to one shared label and
 * replays its tweens. Destruction undoes both registrations.
 */
#include "match/Tutorial.h"

#include "combat/DragConsoleController.h"
#include "combat/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/ui/UiTween.h"

#include "platform/core/EngineStatics.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"
#include "services/ScreenTexts.h"

namespace game {


Tutorial* Tutorial::instance() { return instanceOf<Tutorial>(); }

void Tutorial::awake() {
    // A component whose claim is refused leaves before it touches the match state or the stored
    // step.
    if (!Engine::current().instances().claim(this)) {
        destroy(this);
        return;
    }
    MatchState::current().setTutorial(this, this);
    applyStartRules();
}

void Tutorial::applyStartRules() {
    // A lesson left half-way starts again from the first shot; past level 1 there is nothing to teach.
    const int stored = static_cast<int>(TutorialProgress::step());
    // A stored 4 goes back to FirstShot, while a stored 12 is kept unless the level check below
    // turns it into Finished.
    TutorialStep step = stored <= 9 ? TutorialStep::FirstShot : static_cast<TutorialStep>(stored);
    if (PlayerLevel::get() > 1) step = TutorialStep::Finished;
    if (static_cast<int>(step) != stored) TutorialProgress::setStep(step); // an untouched store stays untouched
}

void Tutorial::startHint(int id) {
    if (!hintText) return;
    startRoutine(hint(id));
}

void Tutorial::showText(const std::string& key) {
    const std::string text = ScreenTexts::of(key);
    Text* t = hintText.get();
    if (!t) return;
    t->gameObject()->setActive(true);
    // The label is reused by the hints, so its scale and position tweens are rewound to play again
    // for each new text; other kinds of tween are left alone.
    for (UiTween* tw : t->gameObject()->getComponents<UiTween>())
        if (dynamic_cast<TweenScale*>(tw) || dynamic_cast<TweenPosition*>(tw)) {
            tw->resetToBeginning();
            tw->playForward();
        }
    t->setText(text);
}

Routine Tutorial::hint(int id) {
    switch (id) {
    case 0:
        co_await WaitForSeconds(1);
        showText("TutorialSwipe");
        if (GameObject* p = PanelTutorial.get()) p->setActive(true);
        break;
    case 1:
        co_await WaitForSeconds(1);
        showText("TutorialNextTarget");
        break;
    case 2:
        co_await WaitForSeconds(1);
        showText("TutorialAimHead");
        break;
    case 3: showText("TutorialHeadShotAgain"); break;
    case 4: showText("TutorialGuardian"); break;
    case 5: showText("TutorialBreak"); break;
    case 6: showText("TutorialSuicide"); break;
    case 7:
        showText("TutorialTryAgain");
        co_await WaitForSeconds(2);
        if (Text* t = hintText.get()) t->gameObject()->setActive(false);
        break;
    case 9:
        co_await WaitForSeconds(2);
        showText("TutorialFaster");
        // The player's drag is ended before the demonstration takes over the console. The routine
        // is started on the console, so it belongs to that component and not to this one.
        if (DragConsoleController* console = GameObject::findObjectOfType<DragConsoleController>()) {
            console->stopDrag();
            console->startRoutine(console->demonstrate("AnimBannhanh"));
        }
        break;
    default: break; // 8 and unknown ids show nothing
    }
}

void Tutorial::onDestroy() {
    if (Engine* e = Engine::currentOrNull()) {
        // A tutorial that does not hold the instance must not release the holder's registrations.
        if (e->instances().get<Tutorial>() != this) return;
        e->instances().release(this);
        e->system<MatchState>().release(this);
    }
}

} // namespace game
