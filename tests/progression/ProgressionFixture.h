#pragma once
#include "menus/GameLanguage.h"
#include "menus/SettingMusicButton.h"
#include "platform/core/SystemLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/CardValues.h"
#include "progression/WeaponPref.h"
#include "support/TestSupport.h"

namespace game::test {

// A headless engine with a fresh in-memory store and English texts.
class ProgressionTest : public EngineTest {
protected:
    ProgressionTest() {
        Prefs::use(PreferenceStore::inMemory());
        SystemLanguage::setOverride(SystemLanguage::English);
        GameLanguage::reset();
        WeaponPref::rebuild();
        CardTable::reload();
    }
    ~ProgressionTest() override {
        Prefs::close();
        SystemLanguage::setOverride(std::nullopt);
    }
    SettingMusicButton* addSoundPlayer() {
        return GameObject::create("SoundPlayer")->addComponent<SettingMusicButton>();
    }
};

} // namespace game::test
