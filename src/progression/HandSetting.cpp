/*
 * Reads and writes the same "Hand" key as GamePref, with matching values and default.
 */
#include "progression/HandSetting.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

bool HandSetting::isLeftHand() { return Prefs::getInt(key, 2) == 2; }

void HandSetting::setLeftHand(bool leftHand) {
    Prefs::setInt(key, leftHand ? 2 : 1);
    Prefs::save();
}

} // namespace game
