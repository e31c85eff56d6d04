/*
 * Deletes the stored preferences and saves that straight away, before it asks for the scene reset
 * and then the quit.
 */
#include "menus/DataReset.h"

#include "platform/core/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/SceneSwitcher.h"

namespace game {

void DataReset::clearAllData() {
    Log::info("Every stored key cleared");
    Prefs::deleteAll();
    Prefs::save();
    SceneSwitcher::resetCurrentScene();
    Application::requestQuit();
}

} // namespace game
