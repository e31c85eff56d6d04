/*
 * Keeps the player's level in the preference store and moves the menu to its next language.
 * BtnLanguage stores the new index first, then switches the flags, then has MultiLanguage change
 * its texts, and plays the button sound last. Flags, texts and sound are each skipped when their
 * object is absent.
 */
#include "menus/MenuControl.h"

#include <string>
#include <vector>

#include "menus/MultiLanguage.h"
#include "menus/SettingMusicButton.h"
#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PreferenceStore.h"

namespace game {

namespace {
[[maybe_unused]] const bool playReset = resetWithEngine(MenuControl::isPlay);
[[maybe_unused]] const bool backgroundReset = resetWithEngine(MenuControl::TweenposBG);
[[maybe_unused]] const bool uiIngameReset = resetWithEngine(MenuControl::UIIngame);
} // namespace

float MenuControl::LevelBlacklist() { return Prefs::getFloat(levelKey, 1.f); }

void MenuControl::setLevelBlacklist(float level) {
    Prefs::setFloat(levelKey, level);
    Prefs::save();
}

void MenuControl::BtnLanguage() {
    const int32_t stored = Prefs::getInt(MultiLanguage::languageKey, 0);
    const auto languages = static_cast<int32_t>(MultiLanguage::documents.size());
    if (stored >= 0 && stored < languages) {
        // The modulo wraps the last language to the first: with four documents a stored 3 gives (3
        // + 1) % 4 = 0.
        const int32_t next = (stored + 1) % languages;
        Prefs::setInt(MultiLanguage::languageKey, next);
        Prefs::save();
        if (GameObject* flags = Country.get()) {
            const std::string flag = std::to_string(next);
            // A copy: turning a flag on runs its hooks, which may add children.
            const std::vector<GameObject*> children = flags->children();
            // Flags are matched by name, not by position, so the order of the children does not
            // matter.
            for (GameObject* child : children) child->setActive(child->name() == flag);
        }
    }
    if (auto* texts = MultiLanguage::multiLanguage.get()) texts->ChangeLanguage();
    if (auto* sound = SettingMusicButton::Sound.get()) sound->PlaySoundButton();
}

} // namespace game
