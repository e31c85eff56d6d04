#include "progression/PlayerLevel.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

float PlayerLevel::get() { return Prefs::getFloat(key, 1.f); }

void PlayerLevel::set(float level) {
    Prefs::setFloat(key, level);
    Prefs::save();
}

void PlayerLevel::storeFirstLevelIfUnset() {
    if (Prefs::getFloat(key, 0.f) == 0.f) set(1);
}

} // namespace game
