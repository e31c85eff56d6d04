#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The menu's sound player. Other screens reach it as SettingMusicButton::Sound; the settings
// button itself (sound on/off, language) joins this class with the main menu.
class SettingMusicButton : public Component {
    GAME_COMPONENT(SettingMusicButton)
public:
    static Ref<SettingMusicButton> Sound;

    void awake() override;
    void onDestroy() override;

    // Wallet changes ring this; it plays the "Coin" clip once on this object's audio source.
    void PlaySoundCoin();
    int coinSoundsPlayed = 0; // for the screens' own tests and the demo bot's log
};

} // namespace game
