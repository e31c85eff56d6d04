#include "match/Tutorial.h"

#include "combat/DragConsoleController.h"
#include "combat/MatchState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "platform/ui/UiTween.h"

#include "platform/core/EngineStatics.h"

namespace game {


Tutorial* Tutorial::instance() { return instanceOf<Tutorial>(); }

void Tutorial::awake() {
    Engine::current().instances().set(this);
    MatchState::current().setTutorial(this, this);
}

void Tutorial::startHint(int id) {
    if (!hintText) return;
    startRoutine(hint(id));
}

void Tutorial::showText(const std::string& text) {
    Text* t = hintText.get();
    if (!t) return;
    t->gameObject()->setActive(true);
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
        showText("Swipe to adjust the direction of the shot as directed");
        if (GameObject* p = PanelTutorial.get()) p->setActive(true);
        break;
    case 1:
        co_await WaitForSeconds(1);
        showText("Goodjob! Now defeat the next target");
        break;
    case 2:
        co_await WaitForSeconds(1);
        showText("aim at the head to increase damage");
        break;
    case 3: showText("Excellent, You already know how to headshot. Let\u2019s again"); break;
    case 4: showText("This is a guardian monster, they can block the attack three times, focusing on firing quickly"); break;
    case 5: showText("Break"); break;
    case 6: showText("Be careful, this is a suicide monster, defeating them quickly by shooting explosives"); break;
    case 7:
        showText("Now try again");
        co_await WaitForSeconds(2);
        if (Text* t = hintText.get()) t->gameObject()->setActive(false);
        break;
    case 9:
        co_await WaitForSeconds(2);
        showText("Swipe faster,more fire");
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
        e->instances().release(this);
        e->system<MatchState>().release(this);
    }
}

} // namespace game
