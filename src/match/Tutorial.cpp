#include "match/Tutorial.h"

#include "platform/core/EngineStatics.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

Ref<Tutorial> Tutorial::Tut;
namespace {
[[maybe_unused]] const bool tutReset = resetWithEngine(Tutorial::Tut);
}

int Tutorial::IntTutorial() { return Prefs::getInt(tutorialKey, 0); }

void Tutorial::setIntTutorial(int step) {
    Prefs::setInt(tutorialKey, step);
    Prefs::save();
}

void Tutorial::awake() { Tut = this; }

void Tutorial::onDestroy() {
    if (Tut.get() == this) Tut = nullptr;
}

} // namespace game
