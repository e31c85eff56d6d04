#include "menus/MenuControl.h"

#include "platform/storage/PreferenceStore.h"

namespace game {

float MenuControl::LevelBlacklist() { return Prefs::getFloat(levelKey, 1.f); }

void MenuControl::setLevelBlacklist(float level) {
    Prefs::setFloat(levelKey, level);
    Prefs::save();
}

} // namespace game
