/*
 * Stores the tutorial step as a plain int; step() casts back whatever number it finds, named in
 * the enum or not.
 */
#include "progression/TutorialProgress.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

TutorialStep TutorialProgress::step() {
    return static_cast<TutorialStep>(Prefs::getInt(key, static_cast<int>(TutorialStep::FirstShot)));
}

void TutorialProgress::setStep(TutorialStep step) {
    Prefs::setInt(key, static_cast<int>(step));
    Prefs::save();
}

} // namespace game
