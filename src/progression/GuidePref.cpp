/*
 * Clears and tests the three in-match lesson flags as a group, leaving matchLessonsDue untouched.
 */
#include "progression/GuidePref.h"

namespace game {

void GuidePref::resetGuide() {
    isAimingGuided.setValue(false);
    isBoomGuided.setValue(false);
    isItemGuided.setValue(false);
}

bool GuidePref::matchLessonsLeft() {
    return !isAimingGuided.getValue() || !isBoomGuided.getValue() || !isItemGuided.getValue();
}

} // namespace game
