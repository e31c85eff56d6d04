#pragma once
#include <cstdint>
#include <string>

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
    // Nearly every menu button plays this click.
    void PlaySoundButton();

private:
    void playOnce(const std::string& clipName);
    void listenToWallet(bool on);
    uint64_t walletToken_ = 0;
};

} // namespace game
