/*
 * Keeps the mode as one stored number; a missing entry reads as normal.
 */
#include "progression/MatchMode.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

int MatchMode::stored() { return Prefs::getInt(key, normal); }

void MatchMode::set(int mode) {
    Prefs::setInt(key, mode);
    Prefs::save();
}

} // namespace game
